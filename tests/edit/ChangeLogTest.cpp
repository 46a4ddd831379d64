/*
 * Pins the byte format of the change log from both sides. AppendChangeRecord is checked against
 * exact file bytes in a temporary folder, ChangeLogReader against a table of log texts, and a last
 * test feeds the writer's output to the reader. A record is four lines: file name, new text,
 * phrase number and scope flag. The writer takes a phrase index counted from 0 and stores it
 * counted from 1, and the reader returns the stored number unchanged.
 */
#include "edit/ChangeLog.h"

#include "Hex.h"
#include "TempDir.h"
#include "app/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

using test::Hex;
using test::TempDir;

TEST(AppendChangeRecord, WritesFourCrLfLinesAndAppendsBehindWhatIsThere)
{
    TempDir dir;
    const auto log = dir / "update.log";
    // Index 2 is stored as '3' and false as '0'. The bytes c0 ff must reach the log unconverted,
    // and so must the blank at the end of the text.
    AppendChangeRecord(log, "a01.scr", Hex("'[ Ab] : ' c0 ff"), 2, false);
    EXPECT_EQ(dir.Read("update.log"), Hex("'a01.scr' 0d 0a '[ Ab] : ' c0 ff 0d 0a '3' 0d 0a '0' 0d 0a"));
    AppendChangeRecord(log, "b.scr", Hex("'  '"), 0, true);
    EXPECT_EQ(dir.Read("update.log"),
              Hex("'a01.scr' 0d 0a '[ Ab] : ' c0 ff 0d 0a '3' 0d 0a '0' 0d 0a 'b.scr' 0d 0a '  ' 0d 0a '1' 0d 0a '1' 0d 0a"));
}

TEST(AppendChangeRecord, StartsTheRecordOnALineOfItsOwnBehindAnOldEndOfTextMark)
{
    TempDir dir;
    // The old log ends in two 0x1A bytes and its last line has no line end. Both marks must go and
    // a CR LF must take their place, or 'y.scr' would run on from the old flag '0' or stand behind
    // an end mark where no reader gets to it.
    dir.Write("update.log", Hex("'x.scr' 0d 0a 'AB' 0d 0a '1' 0d 0a '0' 1a 1a"));
    AppendChangeRecord(dir / "update.log", "y.scr", Hex("'CD'"), 4, false);
    EXPECT_EQ(dir.Read("update.log"),
              Hex("'x.scr' 0d 0a 'AB' 0d 0a '1' 0d 0a '0' 0d 0a 'y.scr' 0d 0a 'CD' 0d 0a '5' 0d 0a '0' 0d 0a"));
}

TEST(AppendChangeRecord, ReportsALogThatCannotBeWritten)
{
    TempDir dir;
    // A folder under the log's name makes opening it for writing fail even for root, whom file
    // modes would not stop.
    std::filesystem::create_directory(dir / "update.log");
    EXPECT_THROW(AppendChangeRecord(dir / "update.log", "a.scr", Hex("'AB'"), 0, false), InputError);
}

// Every record of `text` until the end, or the first reading error's text.
std::vector<std::string> ReadAll(const std::string& text)
{
    ChangeLogReader reader("up.log", ToBytes(text));
    std::vector<std::string> records;
    for (;;) {
        try {
            const std::optional<ChangeRecord> record = reader.ReadChangeRecord();
            if (!record) return records;
            records.push_back(record->fileName + "|" + ToString(record->newText) + "|" +
                              std::to_string(record->phraseNumber) + "|" + (record->onlyThisPhrase ? "this" : "all"));
        } catch (const InputError& error) {
            // The loop goes on with the same reader after an error, so a bad record must be
            // consumed before the throw. Otherwise the same error would come back for ever.
            records.push_back(std::string("error: ") + error.what());
        }
    }
}

struct ReadCase {
    const char* what;
    std::string log;
    std::vector<std::string> records;
};

class ReadChangeRecords : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadChangeRecords, ReadsRecordsStrictlyForward)
{
    EXPECT_EQ(ReadAll(GetParam().log), GetParam().records) << GetParam().what;
}

// A log that stops after a file-name line ends quietly, but one that stops after the text line is
// an error. Flag 256 has low byte 0 and means all, 257 has low byte 1 and means this phrase. The
// number -1 comes back as it stands, so range checks are left to the caller. The literal with \x1a
// is split because the b of "b.scr" would otherwise count as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    ChangeLog, ReadChangeRecords,
    ::testing::Values(
        ReadCase{"an empty log ends at once", "", {}},
        ReadCase{"two records", "a.scr\r\n AB \r\n3\r\n0\r\nb.scr\r\nCD\r\n12\r\n1\r\n",
                 {"a.scr| AB |3|all", "b.scr|CD|12|this"}},
        ReadCase{"a last record with only its file-name line ends the log", "a.scr\r\nAB\r\n1\r\n0\r\nb.scr\r\n",
                 {"a.scr|AB|1|all"}},
        ReadCase{"a file-name line without its line end ends the log", "b.scr", {}},
        ReadCase{"LF and CR alone end lines too", "a.scr\nAB\r1\n1\n", {"a.scr|AB|1|this"}},
        ReadCase{"0x1A ends the log", "a.scr\r\nAB\r\n1\r\n0\r\n\x1a" "b.scr\r\nCD\r\n2\r\n0\r\n", {"a.scr|AB|1|all"}},
        ReadCase{"numbers after blanks, the rest of their lines passed over", "a.scr\r\nAB\r\n  7 junk\r\n 1 x\r\n",
                 {"a.scr|AB|7|this"}},
        ReadCase{"a number line may be empty: the number is read from the next line", "a.scr\r\nAB\r\n\r\n4\r\n0\r\n",
                 {"a.scr|AB|4|all"}},
        ReadCase{"only the low 8 bits of the flag count", "a.scr\r\nAB\r\n1\r\n256\r\nb.scr\r\nAB\r\n-1\r\n257\r\n",
                 {"a.scr|AB|1|all", "b.scr|AB|-1|this"}},
        ReadCase{"a phrase number that is not a number names the log and the record",
                 "a.scr\r\nAB\r\n1\r\n0\r\nb.scr\r\nCD\r\nx2\r\n0\r\nc.scr\r\nEF\r\n5\r\n1\r\n",
                 {"a.scr|AB|1|all", "error: up.log: record 2 (b.scr): the phrase number is missing or not a decimal number",
                  "c.scr|EF|5|this"}},
        ReadCase{"a scope flag that is not a number", "a.scr\r\nAB\r\n1\r\nyes\r\n",
                 {"error: up.log: record 1 (a.scr): the scope flag is missing or not a decimal number"}},
        ReadCase{"a last record without its flag", "a.scr\r\nAB\r\n3\r\n",
                 {"error: up.log: record 1 (a.scr): the scope flag is missing or not a decimal number"}},
        ReadCase{"a last record without its number and flag", "a.scr\r\nAB\r\n",
                 {"error: up.log: record 1 (a.scr): the phrase number is missing or not a decimal number"}}));

TEST(ChangeLog, ARecordReadsBackAsItWasWritten)
{
    TempDir dir;
    // Blanks at both ends and bytes above 0x7F would show up a writer or reader that trims or
    // converts the text.
    const Bytes text = Hex("'  [ Ab] : ' c0 ff 81 40 '  '");
    AppendChangeRecord(dir / "update.log", "a01.scr", text, 41, true);
    ChangeLogReader reader(dir / "update.log", dir.Read("update.log"));
    const std::optional<ChangeRecord> record = reader.ReadChangeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fileName, "a01.scr");
    EXPECT_EQ(record->newText, text);
    // Index 41 went in and 42 comes out: the reader does not turn the number back into an index.
    EXPECT_EQ(record->phraseNumber, 42);
    EXPECT_TRUE(record->onlyThisPhrase);
    EXPECT_FALSE(reader.ReadChangeRecord());
}

}  // namespace
}  // namespace orvane
