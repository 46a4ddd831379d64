/*
 * Tests PO writing and reading first against fixed texts and then against gettext and polib. The
 * small export is compared byte for byte in one direction and entry by entry in the other. Tables
 * of foreign and malformed files pin down what ReadPo takes and how a refusal is worded, and
 * another table tries the line scanner by itself. The PoPeers suite writes each entry set to a
 * temporary folder, runs msgfmt, msgcat or a Python script on it and checks the outcome against
 * our own entries. Those tests skip when the program is not found.
 */
#include "exchange/po/Po.h"
#include "exchange/po/PoLines.h"

#include "ExchangePeers.h"
#include "ExchangeSamples.h"
#include "TempDir.h"
#include "exchange/Facts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvane {
namespace {

using test::Brief;
using test::Described;
using test::PlacesOf;
using test::RefusalOf;
using test::RefusalOfRead;

// In this raw string an escape such as \n is two characters, as it stands in a PO file; only the
// real line ends break lines. A text that holds a line feed starts with an empty string and goes
// on with one string per line, while a text without one stays on the keyword's line.
const std::string kSmallExportPo = R"PO(msgid ""
msgstr ""
"Project-Id-Version: Orvane\n"
"Language: ru\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

#. speaker: Харуто
#. address: 0x0000a2f0
#. length: 12 units
#: a01.scr:17
msgctxt "a01.scr:17"
msgid "「こんにちは」"
msgstr "«Привет», \"друг\""

#. address: 0x0000a31c
#. length: 3 units
#: a01.scr:18
msgctxt "a01.scr:18"
msgid ""
"Line one\n"
"line two\t\\"
msgstr ""

#. speaker: Юки
#. address: 0x00000000
#. length: 0 units
#: b02.scr:1
#, fuzzy
msgctxt "b02.scr:1"
msgid "あ"
msgstr ""
"А\r\n"
"Б"

#: speaker
msgctxt "speaker"
msgid "春人"
msgstr "Харуто"
)PO";

TEST(WritePo, WritesTheSmallExportInGettextsLayout)
{
    EXPECT_EQ(WritePo(test::SmallExport()), kSmallExportPo);
}

TEST(WritePo, WritesOnlyTheHeaderForNoEntries)
{
    const std::string po = WritePo({});
    // The first real blank line ends the header; the escaped line feeds inside its strings do not
    // match here. Adding 1 keeps the line end of the header's last line and drops the blank line,
    // which must not be written when no entry follows.
    EXPECT_EQ(po, kSmallExportPo.substr(0, kSmallExportPo.find("\n\n") + 1));
    EXPECT_TRUE(ReadPo("empty.po", po).empty());
}

TEST(WritePo, LeavesOutAReferenceWithABlankThatGettextWouldSplit)
{
    // References are split at blanks, so "#: my file.scr:2" would be read as "my" and
    // "file.scr:2". The entry still comes back whole, because the reader takes the context as the
    // location when there is no reference.
    ExchangeEntry entry{"my file.scr:2", "my file.scr:2", "", std::nullopt, std::nullopt, "a", "", false, {}, 0, {}};
    const std::string po = WritePo({&entry, 1});
    EXPECT_EQ(po.find("#:"), std::string::npos);
    EXPECT_EQ(Described(ReadPo("x.po", po)), Described({entry}));
}

TEST(ReadPo, ReadsTheSmallExportBackAtTheLineOfEachMsgid)
{
    const std::vector<ExchangeEntry> entries = ReadPo("small.po", kSmallExportPo);
    EXPECT_EQ(Described(entries), Described(test::SmallExport()));
    EXPECT_EQ(PlacesOf(entries),
              (std::vector<std::string>{"small.po:15", "small.po:22", "small.po:33", "small.po:40"}));
}

// Entries written in ways our writer does not use, as other tools write them.
struct ForeignPoCase {
    const char* what;
    std::string po;
    std::vector<std::string> entries;  // "context|location|source|target|fuzzy|speaker|line"
};

class ReadForeignPo : public ::testing::TestWithParam<ForeignPoCase> {};

TEST_P(ReadForeignPo, ReadsEntriesAsGettextDoes)
{
    EXPECT_EQ(Brief(ReadPo("in.po", GetParam().po)), GetParam().entries) << GetParam().what;
}

// Several cases settle where the context comes from. A msgctxt that names a phrase or the speaker
// wins over whatever the references say. Without a usable one, a reference that names a phrase
// counts, and one without a number does not: "a.scr a.scr:5" gives a.scr:5. Two usable references,
// as in "a.scr:6 b.scr:1", decide nothing, and the entry comes back with an empty context. A
// msgctxt of "speaker:2" is read as "speaker".
INSTANTIATE_TEST_SUITE_P(
    ExchangePo, ReadForeignPo,
    ::testing::Values(
        ForeignPoCase{"no header: UTF-8 is taken",
                      "msgctxt \"a.scr:1\"\nmsgid \"Я\"\nmsgstr \"ты\"\n",
                      {"a.scr:1|a.scr:1|Я|ты|||2"}},
        ForeignPoCase{
            "keywords on one line, strings cut anywhere",
            "msgctxt \"a.scr:1\" msgid \"x\"\n\"y\" msgstr \"\"\n\"z\"\nmsgctxt \"a.scr:2\" msgid \"q\" msgstr \"\"",
            {"a.scr:1|a.scr:1|xy|z|||1", "a.scr:2|a.scr:2|q||||4"}},
        ForeignPoCase{"obsolete entries, previous msgids and comments that say msgid are passed over",
                      "# msgid \"comment\"\n#~ msgctxt \"a.scr:9\"\n#~ msgid \"old\"\n#~ msgstr \"\"\n\n"
                      "#| msgid \"before\"\nmsgctxt \"a.scr:1\"\nmsgid \"msgid\"\nmsgstr \"\\\"msgid\\\"\"\n",
                      {"a.scr:1|a.scr:1|msgid|\"msgid\"|||8"}},
        ForeignPoCase{"translator comments and unknown extracted comments are passed over; flags besides fuzzy too",
                      "# translator's note\n#. speaker: Юки\n#. checked by Anna\n#, fuzzy, no-c-format\n"
                      "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"y\"\n",
                      {"a.scr:1|a.scr:1|x|y|fuzzy|Юки|6"}},
        ForeignPoCase{
            "a missing reference gives the context as location",
            "msgctxt \"b.scr:3\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"speaker\"\nmsgid \"s\"\nmsgstr \"t\"\n",
            {"b.scr:3|b.scr:3|x||||2", "speaker||s|t|||6"}},
        ForeignPoCase{"octal and hex escapes",
                      "msgctxt \"a.scr:1\"\nmsgid \"\\101\\x42\"\nmsgstr \"\\t\"\n",
                      {"a.scr:1|a.scr:1|AB|\t|||2"}},
        ForeignPoCase{
            "CR LF line ends", "msgctxt \"a.scr:1\"\r\nmsgid \"x\"\r\nmsgstr \"y\"\r\n", {"a.scr:1|a.scr:1|x|y|||2"}},
        ForeignPoCase{"a byte-order mark and CR LF, references kept",
                      "\xEF\xBB\xBF#: a.scr:1\r\nmsgctxt \"a.scr:1\"\r\nmsgid \"x\"\r\nmsgstr \"y\"\r\n",
                      {"a.scr:1|a.scr:1|x|y|||3"}},
        ForeignPoCase{"no msgctxt (csv2po, xliff2po): the one entry the references name",
                      "#: a.scr:4\nmsgid \"x\"\nmsgstr \"y\"\n\n#: speaker\nmsgid \"Юки\"\nmsgstr \"\"\n\n"
                      "#: a.scr a.scr:5\nmsgid \"z\"\nmsgstr \"\"\n\n#: a.scr:6 b.scr:1\nmsgid \"w\"\nmsgstr \"\"\n",
                      {"a.scr:4|a.scr:4|x|y|||2", "speaker||Юки||||6", "a.scr:5|a.scr:5|z||||10", "||w||||14"}},
        ForeignPoCase{"references cut to the file (msgcat --add-location=file) or elsewhere never outweigh msgctxt",
                      "#: a.scr\nmsgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n\n#: b.scr:9\nmsgctxt \"a.scr:2\"\n"
                      "msgid \"x\"\nmsgstr \"\"\n",
                      {"a.scr:1|a.scr:1|x||||3", "a.scr:2|a.scr:2|x||||8"}},
        ForeignPoCase{"a msgctxt that names nothing gives way to the reference (csv2po's doubled ones)",
                      "#: a.scr:3\nmsgctxt \"a.scr:3a.scr:3\"\nmsgid \"x\"\nmsgstr \"\"\n\n"
                      "msgctxt \"speaker:2\"\nmsgid \"Юки\"\nmsgstr \"\"\n",
                      {"a.scr:3|a.scr:3|x||||3", "speaker||Юки||||7"}}));

struct MalformedPoCase {
    const char* what;
    std::string po;
    // Compared word for word. The line after "entry" is that of the entry's msgid, even when the
    // msgstr is what is refused. A refusal of the file as a whole may name another line, such as
    // that of the escape that gives a NUL, and the one for a domain names none.
    std::string refusal;
};

class ReadMalformedPo : public ::testing::TestWithParam<MalformedPoCase> {};

TEST_P(ReadMalformedPo, RefusesTheFileNamingItsLine)
{
    // ReadPo can hand back an entry that is still refused here: for two references and no msgctxt,
    // ReadForeignPo sees an entry with an empty context, while RefusalOfRead reports that it has
    // no msgctxt.
    EXPECT_EQ(RefusalOfRead([&] { return ReadPo("bad.po", GetParam().po); }), GetParam().refusal) << GetParam().what;
}

const std::string kUtf8Header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

INSTANTIATE_TEST_SUITE_P(
    ExchangePo, ReadMalformedPo,
    ::testing::Values(
        MalformedPoCase{"a string left open", "msgctxt \"a.scr:1\"\nmsgid \"x\nmsgstr \"\"\n",
                        "bad.po:2: a string is not closed before the end of its line"},
        MalformedPoCase{"an unknown keyword", "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\nmsgtxt \"y\"\n",
                        "bad.po:4: keyword \"msgtxt\" unknown"},
        MalformedPoCase{"an unknown keyword after a header keeps its line",
                        kUtf8Header + "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\nmsgtxt \"y\"\n",
                        "bad.po:7: keyword \"msgtxt\" unknown"},
        MalformedPoCase{
            "the same context and msgid twice",
            "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"y\"\n",
            "bad.po:6: duplicate message definition"},
        MalformedPoCase{
            "the same speaker twice",
            "msgctxt \"speaker\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"speaker\"\nmsgid \"y\"\nmsgstr \"\"\n"
            "\nmsgctxt \"speaker\"\nmsgid \"y\"\nmsgstr \"z\"\n",
            "bad.po:10: duplicate message definition"},
        MalformedPoCase{
            "an entry without msgctxt", kUtf8Header + "msgid \"x\"\nmsgstr \"y\"\n",
            "entry bad.po:4: the entry has no msgctxt (SCRIPT:PHRASE or \"speaker\"), and no \"#:\" reference names "
            "one phrase"},
        MalformedPoCase{"plural forms", "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"y\"\n",
                        "entry bad.po:2: the entry has plural forms, which Orvane's texts have not"},
        MalformedPoCase{"a charset other than UTF-8",
                        "\n\nmsgid \"\"\nmsgstr \"Content-Type: text/plain; charset=KOI8-R\\n\"\n\n"
                        "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n",
                        "bad.po:3: the charset is KOI8-R, but Orvane reads UTF-8 PO files only"},
        MalformedPoCase{"bytes that are not UTF-8 under a UTF-8 header",
                        kUtf8Header + "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\xff\"\n",
                        "entry bad.po:5: the target is not valid UTF-8 (byte 1)"},
        MalformedPoCase{"a second header entry",
                        kUtf8Header +
                            "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgid \"\"\nmsgstr \"X: y\\n\"\n",
                        "entry bad.po:8: a header entry (msgid \"\" without msgctxt) after the first entry"},
        MalformedPoCase{"a header entry after the first entry",
                        "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n\n" + kUtf8Header,
                        "entry bad.po:5: a header entry (msgid \"\" without msgctxt) after the first entry"},
        MalformedPoCase{"bytes that are not UTF-8 without a header",
                        "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"ok \xd0\"\n",
                        "entry bad.po:2: the target is not valid UTF-8 (byte 4)"},
        MalformedPoCase{"an escape that gives a control character",
                        "msgctxt \"a.scr:1\"\nmsgid \"\\001\"\nmsgstr \"\"\n",
                        "entry bad.po:2: the source holds the character U+0001, which XML cannot carry"},
        MalformedPoCase{"an escape that gives a NUL", "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"a\\x00\"\n",
                        "bad.po:3: an escape gives a NUL character, which no text may hold"},
        MalformedPoCase{
            "a context without a phrase number", "msgctxt \"a.scr\"\nmsgid \"x\"\nmsgstr \"\"\n",
            "entry bad.po:2: the context \"a.scr\" is neither SCRIPT:PHRASE (as a01.scr:17) nor \"speaker\""},
        MalformedPoCase{
            "a context that names a folder", "msgctxt \"../a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n",
            "entry bad.po:2: the context \"../a.scr:1\" names a path; a script is named by its bare file name (as "
            "a01.scr:17)"},
        MalformedPoCase{"a reference to another phrase: only a hint",
                        "#: a.scr:2\nmsgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n", "no refusal"},
        MalformedPoCase{"no msgctxt and two phrases referred to", "#: a.scr:2 a.scr:3\nmsgid \"x\"\nmsgstr \"\"\n",
                        "entry bad.po:2: the entry has no msgctxt (SCRIPT:PHRASE or \"speaker\"), and no \"#:\" "
                        "reference names one phrase"},
        MalformedPoCase{"phrase 0", "msgctxt \"a02.scr:0\"\nmsgid \"x\"\nmsgstr \"\"\n",
                        "entry bad.po:2: the context \"a02.scr:0\" names phrase 0; phrases are numbered from 1"},
        MalformedPoCase{"a trailing blank", "msgctxt \"a02.scr:3 \"\nmsgid \"x\"\nmsgstr \"\"\n",
                        "entry bad.po:2: the context \"a02.scr:3 \" holds a blank or a line break; a context is "
                        "SCRIPT:PHRASE (as a01.scr:17) or \"speaker\""},
        MalformedPoCase{"an address comment that is not hex",
                        "#. address: 0x12g4\nmsgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n",
                        "entry bad.po:3: the address in \"address: 0x12g4\" is not 0x and 1 to 8 hex digits"},
        MalformedPoCase{"a length comment that is too big for 32 bits",
                        "#. length: 4294967296 units\nmsgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\n",
                        "entry bad.po:3: the length in \"length: 4294967296 units\" is not a number of units"},
        MalformedPoCase{"a domain of its own",
                        "msgctxt \"a.scr:1\"\nmsgid \"x\"\nmsgstr \"\"\ndomain \"other\"\nmsgctxt \"a.scr:2\"\n"
                        "msgid \"y\"\nmsgstr \"\"\n",
                        "bad.po: the domain \"other\" is not read: Orvane's texts are all in the default domain"}));

struct LinesCase {
    const char* what;
    std::string po;
    // One line number, from 1, for each msgid keyword in the order of the text, so two keywords on
    // one line give the same number twice.
    std::vector<std::size_t> msgidLines;
    // The line of the first escape that gives a zero byte; a later one does not change it.
    std::optional<std::size_t> nulEscape;
    // The line on which a string meets the line end before its closing quote. Scanning goes on
    // afterwards: a msgid on the next line is still counted.
    std::optional<std::size_t> openString = std::nullopt;
    // A byte offset, not a line: where the text after the header begins, comments of the next
    // entry included. It is empty when the first entry has a msgctxt, even an empty one, or a
    // msgid that is not empty.
    std::optional<std::size_t> headerEnd = std::nullopt;
};

class ScanPoLinesCase : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ScanPoLinesCase, FindsTheLineOfEveryMsgidKeyword)
{
    const PoLines lines = ScanPoLines(GetParam().po);
    EXPECT_EQ(lines.msgidLines, GetParam().msgidLines) << GetParam().what;
    EXPECT_EQ(lines.nulEscape, GetParam().nulEscape) << GetParam().what;
    EXPECT_EQ(lines.openString, GetParam().openString) << GetParam().what;
    EXPECT_EQ(lines.headerEnd, GetParam().headerEnd) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    ExchangePo, ScanPoLinesCase,
    ::testing::Values(
        LinesCase{"nothing", "", {}, std::nullopt},
        LinesCase{"one per entry, msgid_plural not counted",
                  "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"\"\n",
                  {1, 4},
                  std::nullopt,
                  std::nullopt,
                  20},
        LinesCase{"not in strings or comments, obsolete ones neither",
                  "# msgid\n#~ msgid \"a\"\nmsgid \"msgid \\\" msgid\"\nmsgstr \"\"\n",
                  {3},
                  std::nullopt},
        LinesCase{"a string left open ends at its line", "msgid \"a\nmsgid \"b\"\n", {1, 2}, std::nullopt, 1},
        LinesCase{"NUL escapes: octal, hex, and a hex escape whose low byte is 0",
                  "msgid \"\\1\\01\"\nmsgid \"\\0\"\nmsgid \"\\x100\"\n",
                  {1, 2, 3},
                  2},
        LinesCase{"an escaped backslash before a zero is no escape",
                  "msgid \"\\\\0\"\nmsgid \"\\x\"\n",
                  {1, 2},
                  std::nullopt},
        LinesCase{"a header ends where the next entry's first comment starts",
                  "# title\nmsgid \"\"\nmsgstr \"\"\n\"X: y\\n\"\n\n#. c\nmsgctxt \"a\"\nmsgid \"b\"\nmsgstr \"\"\n",
                  {2, 8},
                  std::nullopt,
                  std::nullopt,
                  37},
        LinesCase{"a header ends at the next keyword, on its own line or not",
                  "msgid \"\" \"\" msgstr \"h\" msgctxt \"a\" msgid \"b\" msgstr \"\"",
                  {1, 1},
                  std::nullopt,
                  std::nullopt,
                  23},
        LinesCase{"a file of a header alone", "msgid \"\"\nmsgstr \"h\"\n", {1}, std::nullopt, std::nullopt, 20},
        LinesCase{"no header: the first entry has a context",
                  "msgctxt \"\"\nmsgid \"\"\nmsgstr \"\"\n",
                  {2},
                  std::nullopt,
                  std::nullopt,
                  std::nullopt},
        LinesCase{"no header: the first msgid is not empty",
                  "msgid \"\" \"a\"\nmsgstr \"\"\n",
                  {1},
                  std::nullopt,
                  std::nullopt,
                  std::nullopt}));

// The same entries as polib_dump.py prints them from what polib reads: the
// facts are polib's one extracted comment, with the white space at the end
// of each line stripped (polib strips every line it reads, and Python counts
// U+0085 as white space too), and a location with a blank is not written.
std::vector<std::string> AsPolibSeesThem(const std::vector<ExchangeEntry>& entries)
{
    using test::Escaped;
    std::vector<std::string> lines;
    for (const ExchangeEntry& entry : entries) {
        std::string comment;
        for (std::string fact : FactLines(entry)) {
            while (fact.ends_with(' ') || fact.ends_with('\t') || fact.ends_with("\xc2\x85")) {
                // U+0085 is two bytes in UTF-8, c2 85. Taking off only one would leave half a
                // character, and the loop would end there with white space perhaps still before
                // it.
                fact.erase(fact.size() - (fact.ends_with("\xc2\x85") ? 2 : 1));
            }
            comment += (comment.empty() ? "" : "\n") + fact;
        }
        // polib joins a reference without a line as "speaker:".
        const std::string location = entry.context.find(' ') != std::string::npos ? ""
                                     : entry.context == "speaker"                 ? "speaker:"
                                                                                  : entry.context;
        // The labels and their order must match what the Python script prints, because the lines
        // are compared as text. Each entry has to stay on one line, as the script's output is
        // split at line ends.
        lines.push_back("context=" + Escaped(entry.context) + " location=" + Escaped(location) +
                        " comment=" + Escaped(comment) + " source=" + Escaped(entry.source) +
                        " target=" + Escaped(entry.target) + (entry.fuzzy ? " fuzzy" : ""));
    }
    return lines;
}

struct EntrySet {
    const char* what;
    std::vector<ExchangeEntry> entries;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of EntrySet. Without it a parameter would be printed as raw bytes.
void PrintTo(const EntrySet& set, std::ostream* out)
{
    *out << set.what;
}

// Runs other programs on the PO file of one entry set. GoogleTest builds the fixture anew for each
// test, so the file is written afresh and no test depends on what another one saved.
class PoPeers : public ::testing::TestWithParam<EntrySet> {
protected:
    void SetUp() override
    {
        dir_.Write("out.po", WritePo(GetParam().entries));
        file_ = test::ShellQuoted((dir_ / "out.po").string());
    }

    test::TempDir dir_;
    // The path already quoted for the shell. Commands take it as it is; quoting it again would
    // make the quotes part of the name.
    std::string file_;
};

TEST_P(PoPeers, MsgfmtCheckAcceptsTheExport)
{
    const std::optional<std::string> msgfmt = test::FindProgram("msgfmt");
    // Skipping leaves the test body at once, so the optional holds a path wherever it is used
    // below.
    if (!msgfmt) GTEST_SKIP() << "msgfmt (Debian gettext) is not on PATH";
    // The compiled catalogue is thrown away, since only the exit status and the messages count.
    // --check turns on msgfmt's own checks, of the header among others.
    const test::CommandResult result = test::RunCommand(*msgfmt + " --check -o /dev/null " + file_);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("error"), std::string::npos) << result.err;
}

TEST_P(PoPeers, MsgcatWithoutWrappingGivesTheExportBackByteForByte)
{
    const std::optional<std::string> msgcat = test::FindProgram("msgcat");
    if (!msgcat) GTEST_SKIP() << "msgcat (Debian gettext) is not on PATH";
    // Without --no-wrap msgcat also breaks long strings at the page width, and its output could
    // then differ from ours for layout alone.
    const test::CommandResult result = test::RunCommand(*msgcat + " --no-wrap " + file_);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, WritePo(GetParam().entries));
}

TEST_P(PoPeers, MsgcatsWrappedLayoutReadsBackTheSameEntries)
{
    const std::optional<std::string> msgcat = test::FindProgram("msgcat");
    if (!msgcat) GTEST_SKIP() << "msgcat (Debian gettext) is not on PATH";
    // So narrow a page makes msgcat cut strings where our writer does not, which tries the joining
    // of adjacent strings. Hence entries are compared here, not bytes.
    const test::CommandResult result = test::RunCommand(*msgcat + " --width=20 " + file_);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(test::SameLines(Described(ReadPo("wrapped.po", result.out)), Described(GetParam().entries)));
}

TEST_P(PoPeers, PolibReadsTheSameEntries)
{
    const std::optional<std::string> python = test::FindPythonWithPolib();
    if (!python) GTEST_SKIP() << "no python3 with polib (Debian python3-polib)";
    const test::CommandResult result =
        test::RunCommand(test::ShellQuoted(*python) + " " + test::ShellQuoted(ORVANE_POLIB_DUMP) + " " + file_);
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> lines;
    std::stringstream output(result.out);
    for (std::string line; std::getline(output, line);) lines.push_back(line);
    EXPECT_TRUE(test::SameLines(lines, AsPolibSeesThem(GetParam().entries)));
}

// What a file polib read and saved again gives: polib strips the white space
// at the end of every line it reads, so the speakers' names lose theirs.
std::vector<ExchangeEntry> AfterPolibSaved(std::vector<ExchangeEntry> entries)
{
    // The parameter is a copy, so the test's own entries stay as they are. A name that ends in a
    // blank and then U+0085 loses two bytes in the first round and one in the second.
    for (ExchangeEntry& entry : entries) {
        std::string& name = entry.speaker;
        while (name.ends_with(' ') || name.ends_with('\t') || name.ends_with("\xc2\x85")) {
            name.erase(name.size() - (name.ends_with("\xc2\x85") ? 2 : 1));
        }
    }
    return entries;
}

TEST_P(PoPeers, AFilePolibSavedReadsBackTheSameEntries)
{
    const std::optional<std::string> python = test::FindPythonWithPolib();
    if (!python) GTEST_SKIP() << "no python3 with polib (Debian python3-polib)";
    // Given a second path, the script also saves what polib read, and ReadPo is then tried on that
    // file.
    const test::CommandResult result = test::RunCommand(test::ShellQuoted(*python) + " " +
                                                        test::ShellQuoted(ORVANE_POLIB_DUMP) + " " + file_ + " " +
                                                        test::ShellQuoted((dir_ / "saved.po").string()));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string saved = ToString(dir_.Read("saved.po"));
    // Only the speakers need trimming. A name ends its comment line, whereas the address and
    // length lines end in a hex digit and in "units", and white space at the end of a source or
    // target stands before a closing quote.
    EXPECT_TRUE(test::SameLines(Described(ReadPo("saved.po", saved)), Described(AfterPolibSaved(GetParam().entries))));
}

INSTANTIATE_TEST_SUITE_P(ExchangePo, PoPeers,
                         ::testing::Values(EntrySet{"the small export", test::SmallExport()},
                                           EntrySet{"generated entries, seed 1", test::RandomEntries(1, 400)},
                                           EntrySet{"generated entries, seed 2", test::RandomEntries(2, 400)}),
                         [](const auto& info) {
                             // GoogleTest wants names that are unique and made of letters and
                             // digits. The index sets the two generated sets apart, as Generated1
                             // and Generated2.
                             return std::string(info.index == 0 ? "SmallExport" : "Generated") +
                                    std::to_string(info.index);
                         });

}  // namespace
}  // namespace orvane
