/*
 * Keeps a log of text changes as records of four lines: file name, new text, phrase number counted
 * from 1, and scope flag. AppendChangeRecord reads the old log, adds one formatted record and
 * writes the whole file again. ChangeLogReader goes through such a text one record per call and
 * gives nullopt at its end.
 */
#include "edit/ChangeLog.h"

#include "app/Errors.h"
#include "app/FileIo.h"

#include <cerrno>

namespace orvane {

namespace {

// Bytes of this value at the end of the log are dropped before a record is added, so that the
// record follows the text directly.
constexpr std::uint8_t kEndOfText = 0x1A;

void AppendLine(Bytes& out, ByteView line)
{
    out.insert(out.end(), line.begin(), line.end());
    out.push_back(0x0D);
    out.push_back(0x0A);
}

// The log as it stands, ready for a record to follow: empty when it does not
// exist yet.
Bytes ExistingLog(const std::filesystem::path& log)
{
    Bytes text;
    try {
        text = ReadWholeFile(log);
    } catch (const IoError& error) {
        // Only a missing file counts as an empty log. Any other read error goes on to the caller,
        // or the log would be overwritten with the new record alone.
        if (error.errorNumber() != ENOENT) throw;
        return {};
    }
    while (!text.empty() && text.back() == kEndOfText) text.pop_back();
    // A last line left open is closed first, or the new file name would run on from it.
    if (!text.empty() && text.back() != 0x0A && text.back() != 0x0D) AppendLine(text, {});
    return text;
}

}  // namespace

Bytes FormatChangeRecord(const std::string& fileName, ByteView newText, std::size_t entryIndex, bool onlyThisPhrase)
{
    Bytes record;
    AppendLine(record, AsBytes(fileName));
    AppendLine(record, newText);
    AppendLine(record, AsBytes(std::to_string(entryIndex + 1)));
    AppendLine(record, AsBytes(onlyThisPhrase ? "1" : "0"));
    return record;
}

void AppendChangeRecord(const std::filesystem::path& log, const std::string& fileName, ByteView newText,
                        std::size_t entryIndex, bool onlyThisPhrase)
{
    Bytes text = ExistingLog(log);
    const Bytes record = FormatChangeRecord(fileName, newText, entryIndex, onlyThisPhrase);
    text.insert(text.end(), record.begin(), record.end());
    WriteWholeFile(log, text);
}

ChangeLogReader::ChangeLogReader(std::filesystem::path log, Bytes text)
    : log_(std::move(log)), reader_(std::move(text))
{
}

std::optional<ChangeRecord> ChangeLogReader::ReadChangeRecord()
{
    if (reader_.AtEnd()) return std::nullopt;
    ++recordNumber_;
    ChangeRecord record;
    record.fileName = reader_.ReadLine();
    // A file name with nothing after it ends the reading quietly, while a bad number further on
    // throws.
    if (reader_.AtEnd()) return std::nullopt;
    record.newText = ToBytes(reader_.ReadLine());
    const std::optional<std::int32_t> number = reader_.ReadIntegerLine();
    const std::optional<std::int32_t> flag = reader_.ReadIntegerLine();
    const std::string where = "record " + std::to_string(recordNumber_) + " (" + record.fileName + ")";
    if (!number) throw InputError(log_, where + ": the phrase number is missing or not a decimal number");
    if (!flag) throw InputError(log_, where + ": the scope flag is missing or not a decimal number");
    record.phraseNumber = *number;
    // Only the low byte decides: 1 and -1 give true, 0 and 256 give false.
    record.onlyThisPhrase = (static_cast<std::uint32_t>(*flag) & 0xFF) != 0;
    return record;
}

}  // namespace orvane
