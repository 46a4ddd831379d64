/*
 * Checks the CSV writer against exact text, and the CSV reader against that same text and a range
 * of hand-written ones. The small export is one shared constant that the writer must produce and
 * the reader must turn back into the sample entries, so a change of layout shows on both sides.
 * Two tables of cases then feed ReadCsv inline texts: one compares a one-line digest of each
 * entry, the other the wording of the refusal. The file names are only labels handed in with the
 * text, for the places and messages.
 */
#include "exchange/csv/Csv.h"

#include "ExchangeSamples.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Brief;
using test::Described;
using test::PlacesOf;
using test::RefusalOf;
using test::RefusalOfRead;

// Rows end in CR LF, while a line break inside a quoted field stays as the entry has it: a bare LF
// between the facts, CR LF in the target of b02.scr:1. The speaker row has no facts, so its last
// field is empty and unquoted.
const std::string kSmallExportCsv =
    "location,source,target,id,fuzzy,context,translator_comments,developer_comments\r\n"
    "a01.scr:17,「こんにちは」,\"«Привет», \"\"друг\"\"\",a01.scr:17,False,a01.scr:17,,"
    "\"speaker: Харуто\naddress: 0x0000a2f0\nlength: 12 units\"\r\n"
    "a01.scr:18,\"Line one\nline two\t\\\",,a01.scr:18,False,a01.scr:18,,\"address: 0x0000a31c\nlength: 3 units\"\r\n"
    "b02.scr:1,あ,\"А\r\nБ\",b02.scr:1,True,b02.scr:1,,\"speaker: Юки\naddress: 0x00000000\nlength: 0 units\"\r\n"
    "speaker,春人,Харуто,speaker,False,speaker,,\r\n";

TEST(WriteCsv, WritesTheSmallExportUnderTheToolkitsHeaderRow)
{
    EXPECT_EQ(WriteCsv(test::SmallExport()), kSmallExportCsv);
}

TEST(WriteCsv, QuotesAFieldWithACommaAQuoteOrALineBreakOnly)
{
    std::vector<ExchangeEntry> entries(1);
    // Blanks at the ends do not call for quotes, but a CR alone does, and so does the comma in the
    // context, which turns up in three columns: location, id and context.
    entries[0] = {"a,b.scr:1", "a,b.scr:1", "", std::nullopt, std::nullopt, " lead and trail ", "a\rb", false,
                  {},          0,           {}};
    // With no entries the writer gives the header row alone, so its length is where the first row
    // starts.
    EXPECT_EQ(WriteCsv(entries).substr(WriteCsv({}).size()),
              "\"a,b.scr:1\", lead and trail ,\"a\rb\",\"a,b.scr:1\",False,\"a,b.scr:1\",,\r\n");
}

TEST(ReadCsv, ReadsTheSmallExportBackAtTheFirstLineOfEachRow)
{
    const std::vector<ExchangeEntry> entries = ReadCsv("small.csv", kSmallExportCsv);
    EXPECT_EQ(Described(entries), Described(test::SmallExport()));
    EXPECT_EQ(PlacesOf(entries),
              (std::vector<std::string>{"small.csv:2", "small.csv:5", "small.csv:8", "small.csv:12"}));
}

// What spreadsheets and toolkits write that our writer does not.
struct ForeignCsvCase {
    const char* what;
    std::string csv;
    std::vector<std::string> entries;  // "context|location|source|target|fuzzy|speaker|line"
};

class ReadForeignCsv : public ::testing::TestWithParam<ForeignCsvCase> {};

TEST_P(ReadForeignCsv, ReadsTheRowsByTheirColumnNames)
{
    EXPECT_EQ(Brief(ReadCsv("in.csv", GetParam().csv)), GetParam().entries) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    ExchangeCsv, ReadForeignCsv,
    ::testing::Values(
        ForeignCsvCase{"columns in another order and case, unknown ones passed over, LF line ends",
                       "Target,notes,ID,Source\nt,n,a.scr:1,s\n,,speaker,Юки\n",
                       {"a.scr:1|a.scr:1|s|t|||2", "speaker||Юки||||3"}},
        ForeignCsvCase{"context without id; a byte-order mark; a last row without a line end",
                       "\xEF\xBB\xBFsource,target,context\r\ns,t,a.scr:2",
                       {"a.scr:2|a.scr:2|s|t|||2"}},
        ForeignCsvCase{"empty lines are passed over, before the header too",
                       "\r\n\nsource,target,id\r\n\r\ns,,a.scr:1\n\n",
                       {"a.scr:1|a.scr:1|s||||5"}},
        ForeignCsvCase{"quoted fields with commas, doubled quotes and line breaks of both kinds",
                       "source,target,id\n\"a,\"\"b\"\"\nc\",\"x\r\ny\",a.scr:1\n\"\",\"\"\"\",a.scr:2\n",
                       {"a.scr:1|a.scr:1|a,\"b\"\nc|x\r\ny|||2", "a.scr:2|a.scr:2||\"|||5"}},
        ForeignCsvCase{"a quote inside an unquoted field is taken as it is",
                       "source,target,id\n5\" disk,,a.scr:1\n",
                       {"a.scr:1|a.scr:1|5\" disk||||2"}},
        ForeignCsvCase{"fuzzy spellings",
                       "source,target,id,fuzzy\ns,t,a.scr:1,TRUE\ns,t,a.scr:2,yes\ns,t,a.scr:3,1\ns,t,a.scr:4,fuzzy\n"
                       "s,t,a.scr:5,no\ns,t,a.scr:6,\ns,,a.scr:7,True\n",
                       {"a.scr:1|a.scr:1|s|t|fuzzy||2", "a.scr:2|a.scr:2|s|t|fuzzy||3", "a.scr:3|a.scr:3|s|t|fuzzy||4",
                        "a.scr:4|a.scr:4|s|t|fuzzy||5", "a.scr:5|a.scr:5|s|t|||6", "a.scr:6|a.scr:6|s|t|||7",
                        "a.scr:7|a.scr:7|s||||8"}},
        ForeignCsvCase{"developer comments with CR LF, other lines passed over",
                       "source,target,id,developer_comments\ns,,a.scr:1,\"speaker: Юки\r\nseen twice\"\n",
                       {"a.scr:1|a.scr:1|s|||Юки|2"}},
        ForeignCsvCase{"only a header", "location,source,target,id\r\n", {}},
        ForeignCsvCase{"po2csv: location, source and target, all quoted, backslashes escaped",
                       "\"location\",\"source\",\"target\"\r\n\"speaker\",\"Юки\",\"\"\r\n"
                       "\"a.scr:3\",\"a\\\\xFC \"\"q\"\"\",\"t\"\r\n",
                       {"speaker||Юки||||2", "a.scr:3|a.scr:3|a\\xFC \"q\"|t|||3"}},
        ForeignCsvCase{"a quoted header of our own columns is translate-toolkit's too",
                       "\"source\",\"target\",\"id\"\n\"a\\\\b\",\"\",\"a.scr:1\"\n",
                       {"a.scr:1|a.scr:1|a\\b||||2"}},
        ForeignCsvCase{"an unquoted header keeps backslashes as they are",
                       "source,target,id\n\"a\\\\b\",,a.scr:1\n",
                       {"a.scr:1|a.scr:1|a\\\\b||||2"}}));

struct MalformedCsvCase {
    const char* what;
    std::string csv;
    // The whole message, compared exactly. One that starts with "entry" is about a single row, the
    // others are about the file, such as its header or quoting. "no refusal" stands for a file
    // that must be read.
    std::string refusal;
};

class ReadMalformedCsv : public ::testing::TestWithParam<MalformedCsvCase> {};

TEST_P(ReadMalformedCsv, RefusesTheFileNamingItsLine)
{
    // The read goes in as a lambda so that it runs inside RefusalOfRead, which turns a refusal
    // into text to compare.
    EXPECT_EQ(RefusalOfRead([&] { return ReadCsv("bad.csv", GetParam().csv); }), GetParam().refusal) << GetParam().what;
}

// The NUL case gives its length, 31, because a string built from the literal alone would end at
// the NUL, after 20 bytes. An open quote is reported at the line where it was opened, but text
// after a closing quote at the line of that quote: 3, though the row began on 2. Bytes in a field
// are counted from 1, and 0x123456789 is refused for its nine hex digits, one more than 32 bits
// take.
INSTANTIATE_TEST_SUITE_P(
    ExchangeCsv, ReadMalformedCsv,
    ::testing::Values(
        MalformedCsvCase{"an empty file", "", "bad.csv: the file has no header row"},
        MalformedCsvCase{"a NUL byte in a field", std::string("source,target,id\ns,t\0x,a.scr:1\n", 31),
                         "bad.csv:2: a NUL character, which a CSV file of translations may not hold"},
        MalformedCsvCase{"a header without a target column", "source,id\ns,a.scr:1\n",
                         "bad.csv:1: the header row lacks a source, target or id (or context, or location) column"},
        MalformedCsvCase{"a quoted field left open", "source,target,id\ns,t,a.scr:1\n\"s\nmore,t,a.scr:2\n",
                         "bad.csv:3: a quoted field is not closed"},
        MalformedCsvCase{
            "text after a closing quote", "source,target,id\n\"a\nb\"c,t,a.scr:1\n",
            "bad.csv:3: text follows the closing quote of a field (a quote inside a quoted field is doubled)"},
        MalformedCsvCase{"a row with a field too few", "source,target,id\r\ns,t,a.scr:1\r\ns,a.scr:2\r\n",
                         "entry bad.csv:3: the row has 2 fields, the header 3"},
        MalformedCsvCase{"a row with a field too many", "source,target,id\ns,t,a.scr:1,x\n",
                         "entry bad.csv:2: the row has 4 fields, the header 3"},
        MalformedCsvCase{"a CR alone outside quotes", "source,target,id\rs,t,a.scr:1\r",
                         "bad.csv:1: a CR without an LF outside quotes"},
        MalformedCsvCase{"an id and a context that differ", "source,target,id,context\ns,t,a.scr:1,a.scr:2\n",
                         "entry bad.csv:2: the id \"a.scr:1\" and the context \"a.scr:2\" differ"},
        MalformedCsvCase{"a row without id", "source,target,id\ns,t,\n",
                         "entry bad.csv:2: the row has no id, context or location (SCRIPT:PHRASE or \"speaker\")"},
        MalformedCsvCase{"a fuzzy value of another kind", "source,target,id,fuzzy\ns,t,a.scr:1,maybe\n",
                         "entry bad.csv:2: the fuzzy field \"maybe\" is neither True nor False"},
        MalformedCsvCase{"a location of another phrase: only a hint",
                         "location,source,target,id\na.scr:3,s,t,a.scr:1\n", "no refusal"},
        MalformedCsvCase{"a location that names nothing, without id", "location,source,target\na.scr,s,t\n",
                         "entry bad.csv:2: the location \"a.scr\" is not SCRIPT:PHRASE (as a01.scr:17) or \"speaker\", "
                         "and the row has no id or context"},
        MalformedCsvCase{"bytes that are not UTF-8", "source,target,id\ns,\xc3\x28,a.scr:1\n",
                         "entry bad.csv:2: the target is not valid UTF-8 (byte 1)"},
        MalformedCsvCase{"an overlong form", "source,target,id\n\xc0\xaf,t,a.scr:1\n",
                         "entry bad.csv:2: the source is not valid UTF-8 (byte 1)"},
        MalformedCsvCase{"a control character", "source,target,id\ns,\x1b[0m,a.scr:1\n",
                         "entry bad.csv:2: the target holds the character U+001B, which XML cannot carry"},
        MalformedCsvCase{"an address comment past 32 bits",
                         "source,target,id,developer_comments\ns,t,a.scr:1,address: 0x123456789\n",
                         "entry bad.csv:2: the address in \"address: 0x123456789\" is not 0x and 1 to 8 hex digits"}));

}  // namespace
}  // namespace orvane
