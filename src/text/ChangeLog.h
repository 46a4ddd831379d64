#pragma once

#include "base/Bytes.h"
#include "base/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orvane {

// The change log: a text file of change records, one after the other, with
// no header and no count. A record is four lines, each ended by CR LF:
//   1. the script's file name, without its folder;
//   2. the new run text, as raw bytes (speaker prefix included, even length);
//   3. the phrase's 1-based position in the script's phrase list, in decimal;
//   4. "1" when the change was made to this phrase only, "0" for all scripts.
// The old text is not kept: a replay takes it from the scripts it is applied to.
inline constexpr const char* kChangeLogName = "update.log";

// A change log larger than this is refused when it is opened for replay.
inline constexpr std::size_t kChangeLogLimit = 64u << 20;

struct ChangeRecord {
    std::string fileName;
    Bytes newText;
    std::int32_t phraseNumber = 0;
    bool onlyThisPhrase = false;  // the low 8 bits of the scope flag are not 0
};

// The log's bytes as they must stand for a record to follow them: 0x1A bytes
// at the end (an old end-of-text mark) are dropped, and a last line that
// lacks its line end gets one, so the new record can be read back.
Bytes LogReadyForRecord(Bytes log);

// The bytes of one record, as AppendChangeRecord writes them.
Bytes FormatChangeRecord(const std::string& fileName, ByteView newText, std::size_t entryIndex, bool onlyThisPhrase);

// Reads the change records of an open log strictly forward. Lines end at CR
// (an LF right after it belongs to the line end); a lone LF is a byte of its
// line, so that a name or text holding one cannot shift every record after
// it by a line. 0x1A or the data's end ends the log. The number lines are read as decimal integers after blanks and
// line ends, the rest of their line passed over.
class ChangeLogReader {
public:
    ChangeLogReader(std::filesystem::path log, Bytes text);

    // The next record, or nothing at the end of the log: before line 1, or
    // right after line 1. A record whose phrase number or scope flag is
    // missing or not a number raises an InputError that names the log and the
    // record; all four of its lines have been passed over, so the next record
    // can still be read.
    std::optional<ChangeRecord> ReadChangeRecord();

    // How many records have been started so far (the last one counted from 1).
    std::size_t recordNumber() const { return recordNumber_; }

    const std::filesystem::path& log() const { return log_; }

private:
    std::filesystem::path log_;
    TextLineReader reader_;
    std::size_t recordNumber_ = 0;
};

// The number of records the log holds, as a reader started on `text` meets
// them, unreadable ones included: each one the replay shows.
std::size_t CountChangeRecords(const std::filesystem::path& log, Bytes text);

}  // namespace orvane
