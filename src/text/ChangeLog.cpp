/*
 * Turns a change into the lines of a log record and reads such records back, one per call. The
 * reader keeps its place and its record number between calls, so writer and reader must agree on
 * the order of the lines. Counting runs a separate reader over the bytes it is given, which leaves
 * the replay's own reader where it stands.
 */
#include "text/ChangeLog.h"

#include "base/Errors.h"

namespace orvane {

namespace {

constexpr std::uint8_t kEndOfText = 0x1A;

void AppendLine(Bytes& out, ByteView line)
{
    out.insert(out.end(), line.begin(), line.end());
    out.push_back(0x0D);
    out.push_back(0x0A);
}

}  // namespace

Bytes FormatChangeRecord(const std::string& fileName, ByteView newText, std::size_t entryIndex, bool onlyThisPhrase)
{
    Bytes record;
    AppendLine(record, AsBytes(fileName));
    AppendLine(record, newText);
    // The index counts from 0 and the log from 1: index 16 is written as "17".
    AppendLine(record, AsBytes(std::to_string(entryIndex + 1)));
    AppendLine(record, AsBytes(onlyThisPhrase ? "1" : "0"));
    return record;
}

Bytes LogReadyForRecord(Bytes log)
{
    while (!log.empty() && log.back() == kEndOfText) log.pop_back();
    // An empty log gets no line end, since a blank first line would be read back as a file name.
    if (!log.empty() && log.back() != 0x0A && log.back() != 0x0D) AppendLine(log, {});
    return log;
}

ChangeLogReader::ChangeLogReader(std::filesystem::path log, Bytes text)
    : log_(std::move(log)), reader_(std::move(text), LineEnds::Cr)
{
}

std::optional<ChangeRecord> ChangeLogReader::ReadChangeRecord()
{
    if (reader_.AtEnd()) return std::nullopt;
    ++recordNumber_;
    ChangeRecord record;
    record.fileName = reader_.ReadLine();
    if (reader_.AtEnd()) return std::nullopt;
    record.newText = ToBytes(reader_.ReadLine());
    // Both number lines are read before either is checked, so an error leaves the reader past the
    // whole record.
    const std::optional<std::int32_t> number = reader_.ReadIntegerLine();
    const std::optional<std::int32_t> flag = reader_.ReadIntegerLine();
    const std::string where = "record " + std::to_string(recordNumber_) + " (" + record.fileName + ")";
    if (!number) throw InputError(log_, where + ": the phrase number is missing or not a decimal number");
    if (!flag) throw InputError(log_, where + ": the scope flag is missing or not a decimal number");
    record.phraseNumber = *number;
    // A flag of 256 gives false, 257 or -1 true.
    record.onlyThisPhrase = (static_cast<std::uint32_t>(*flag) & 0xFF) != 0;
    return record;
}

std::size_t CountChangeRecords(const std::filesystem::path& log, Bytes text)
{
    ChangeLogReader reader(log, std::move(text));
    std::size_t count = 0;
    for (;;) {
        try {
            if (!reader.ReadChangeRecord()) return count;
        } catch (const InputError&) {
            // An unreadable record is passed over whole; the replay still shows it.
        }
        ++count;
    }
}

}  // namespace orvane
