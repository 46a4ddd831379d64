/*
 * Tests the change log reader on raw log texts. One table of cases feeds two tests: the first
 * compares the records that ChangeLogReader returns one after another, the second compares
 * CountChangeRecords with the length of the same list. The reader and the counter are thus held to
 * the same idea of where a record begins and where the log ends.
 */
#include "text/ChangeLog.h"

#include "Hex.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

using test::Hex;

// Every record of `text` until the end, or the first reading error's text.
std::vector<std::string> ReadAll(const std::string& text)
{
    // The name given here comes back in the reader's error texts, so the table expects "up.log" in
    // them.
    ChangeLogReader reader("up.log", ToBytes(text));
    std::vector<std::string> records;
    for (;;) {
        // The try is inside the loop so that an unreadable record becomes one entry and reading
        // goes on with the next. This relies on the reader having moved past the bad record before
        // it throws; otherwise the loop would not end.
        try {
            const std::optional<ChangeRecord> record = reader.ReadChangeRecord();
            if (!record) return records;
            records.push_back(record->fileName + "|" + ToString(record->newText) + "|" +
                              std::to_string(record->phraseNumber) + "|" + (record->onlyThisPhrase ? "this" : "all"));
        } catch (const InputError& error) {
            records.push_back(std::string("error: ") + error.what());
        }
    }
}

struct ReadCase {
    const char* what;
    std::string log;
    // A good record is "file|text|number|scope", such as "a.scr| AB |3|all", where the blanks
    // around AB must survive. An unreadable one is "error: " and its message.
    std::vector<std::string> records;
};

// Has no state of its own; it lets both tests below run over the same table.
class ReadChangeRecords : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadChangeRecords, ReadsRecordsStrictlyForward)
{
    EXPECT_EQ(ReadAll(GetParam().log), GetParam().records) << GetParam().what;
}

TEST_P(ReadChangeRecords, CountsEveryRecordTheReplayShowsUnreadableOnesIncluded)
{
    // The list holds error entries too, so the count has to include records that cannot be read.
    EXPECT_EQ(CountChangeRecords("up.log", ToBytes(GetParam().log)), GetParam().records.size()) << GetParam().what;
}

// A record is four lines: file name, new text, phrase number and scope flag. For the flag, 256 is
// 0x100, whose low 8 bits are 0, so it reads "all", while 257 is 0x101 and reads "this". The
// literal after \x1a is split because the b of "b.scr" would otherwise be taken as one more hex
// digit.
INSTANTIATE_TEST_SUITE_P(
    ChangeLog, ReadChangeRecords,
    ::testing::Values(ReadCase{"an empty log ends at once", "", {}},
                      ReadCase{"two records",
                               "a.scr\r\n AB \r\n3\r\n0\r\nb.scr\r\nCD\r\n12\r\n1\r\n",
                               {"a.scr| AB |3|all", "b.scr|CD|12|this"}},
                      ReadCase{"a last record with only its file-name line ends the log",
                               "a.scr\r\nAB\r\n1\r\n0\r\nb.scr\r\n",
                               {"a.scr|AB|1|all"}},
                      ReadCase{"a file-name line without its line end ends the log", "b.scr", {}},
                      ReadCase{"a CR alone ends a line", "a.scr\rAB\r1\r1\r", {"a.scr|AB|1|this"}},
                      ReadCase{"an LF alone belongs to its line: the records after it keep their places",
                               "a\nb.scr\r\nA\nB\r\n1\r\n1\r\nc.scr\r\nCD\r\n2\r\n0\r\n",
                               {"a\nb.scr|A\nB|1|this", "c.scr|CD|2|all"}},
                      ReadCase{"0x1A ends the log",
                               "a.scr\r\nAB\r\n1\r\n0\r\n\x1a"
                               "b.scr\r\nCD\r\n2\r\n0\r\n",
                               {"a.scr|AB|1|all"}},
                      ReadCase{"numbers after blanks, the rest of their lines passed over",
                               "a.scr\r\nAB\r\n  7 junk\r\n 1 x\r\n",
                               {"a.scr|AB|7|this"}},
                      ReadCase{"a number line may be empty: the number is read from the next line",
                               "a.scr\r\nAB\r\n\r\n4\r\n0\r\n",
                               {"a.scr|AB|4|all"}},
                      ReadCase{"only the low 8 bits of the flag count",
                               "a.scr\r\nAB\r\n1\r\n256\r\nb.scr\r\nAB\r\n-1\r\n257\r\n",
                               {"a.scr|AB|1|all", "b.scr|AB|-1|this"}},
                      ReadCase{"a phrase number that is not a number names the log and the record",
                               "a.scr\r\nAB\r\n1\r\n0\r\nb.scr\r\nCD\r\nx2\r\n0\r\nc.scr\r\nEF\r\n5\r\n1\r\n",
                               {"a.scr|AB|1|all",
                                "error: up.log: record 2 (b.scr): the phrase number is missing or not a decimal number",
                                "c.scr|EF|5|this"}},
                      ReadCase{"a scope flag that is not a number",
                               "a.scr\r\nAB\r\n1\r\nyes\r\n",
                               {"error: up.log: record 1 (a.scr): the scope flag is missing or not a decimal number"}},
                      ReadCase{"a last record without its flag",
                               "a.scr\r\nAB\r\n3\r\n",
                               {"error: up.log: record 1 (a.scr): the scope flag is missing or not a decimal number"}},
                      ReadCase{
                          "a last record without its number and flag",
                          "a.scr\r\nAB\r\n",
                          {"error: up.log: record 1 (a.scr): the phrase number is missing or not a decimal number"}}));

}  // namespace
}  // namespace orvane
