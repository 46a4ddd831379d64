/*
 * Runs orvane-cli commands such as replace, rename and replay as child processes in a temporary
 * game folder and compares exit status, output and the exact bytes left on disk. The fixture
 * writes two small scripts that share one phrase, so a change of wide scope must reach both and a
 * narrow one must leave the other alone. Tests start a command through Run, then read back
 * scripts, pages and update.log. A table of failing commands goes through one parameterized test.
 */
#include "CliRunner.h"
#include "Hex.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::Quoted;
using test::ToHex;

class EditCommands : public ::testing::Test {
protected:
    EditCommands()
    {
        // Three phrases: the tagged one, 'AA', and the tagged one again at offset 0x15. The 15
        // after 01 is that offset: 12 bytes of the first unit plus 9 of the second make 21. An
        // edit that changes the length of phrase 1 must therefore move this number too.
        dir.Write("a.scr", Hex("00 '[ Ab] : hi' ff 01 15 00 00 00 00 'AA' ff 00 '[ Ab] : hi' ff"));
        dir.Write("b.scr", Hex("00 '[ Ab] : hi' ff"));
    }

    // `arguments` is shell text, so callers quote what needs it, as is done here for the folder.
    // `input` answers the questions replay asks.
    test::CliResult Run(const std::string& arguments, const std::string& input = "")
    {
        return test::RunCli("-C " + Quoted(dir.path().string()) + " " + arguments, input);
    }
    std::string Read(const std::string& name) const { return ToHex(dir.Read(name)); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    test::TempDir dir;
};

TEST_F(EditCommands, CheckExitsWith1WhenItFindsDamage)
{
    test::CliResult result = Run("check");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "2 files checked. No errors!\n");
    dir.Write("c.scr", Hex("08"));
    result = Run("check");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Error in file c.scr\nError was found during the check!\n");
    EXPECT_EQ(Run("check now").status, 2);
}

// Without --only-this every equal phrase changes: two in a.scr and one in b.scr. The typed text
// replaces only what follows the speaker tag.
TEST_F(EditCommands, ReplaceStoresTypedTextAsTheEditorDoesInEveryScript)
{
    const test::CliResult result = Run("replace a.scr 1 --text " + Quoted("Привет"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "3 phrase(s) have changed in 2 file(s).\n");
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : ' cf f0 e8 e2 e5 f2 ff")));
    // Six bytes take the place of two, so the last unit starts 4 bytes later and the stored offset
    // goes from 0x15 to 0x19.
    EXPECT_EQ(
        Read("a.scr"),
        ToHex(Hex("00 '[ Ab] : ' cf f0 e8 e2 e5 f2 ff 01 19 00 00 00 00 'AA' ff 00 '[ Ab] : ' cf f0 e8 e2 e5 f2 ff")));
    // A record is four lines ended by CR LF: script, whole new phrase with its tag, phrase line,
    // and scope, where 0 means all scripts and 1 this phrase only.
    EXPECT_EQ(dir.Read("update.log"), Hex("'a.scr' 0d 0a '[ Ab] : ' cf f0 e8 e2 e5 f2 0d 0a '1' 0d 0a '0' 0d 0a"));
    EXPECT_TRUE(dir.Exists("b.htm"));
}

TEST_F(EditCommands, ReplaceTakesRawBytesFromAFileAndMayChangeThisPhraseOnly)
{
    // The tag is 8 bytes long, so the text starts on a pair boundary: 82 a0 fill one pair and ff
    // would open the next. With 20 before it, ff is the second byte of its pair and does not end
    // the phrase.
    dir.Write("new.txt", Hex("82 a0 ff"));  // raw bytes, not UTF-8
    const test::CliResult result = Run("replace a.scr 3 --only-this --text-file new.txt");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1 phrase(s) have changed in 1 file(s).\n");
    // The 0xFF would begin a unit: it gets a blank before it.
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : hi' ff 01 15 00 00 00 00 'AA' ff 00 '[ Ab] : ' 82 a0 20 ff ff")));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : hi' ff")));
    EXPECT_EQ(dir.Read("update.log"), Hex("'a.scr' 0d 0a '[ Ab] : ' 82 a0 20 ff 0d 0a '3' 0d 0a '1' 0d 0a"));
}

TEST_F(EditCommands, ReplaceWithFitStoresTheTextAsFitLaysItOut)
{
    // Fit fills the pair of Я with a blank (df 20) and stores the typed space as the two-byte 81
    // 40, so that "на" starts on a pair boundary.
    const test::CliResult result = Run("replace b.scr 1 --fit --text " + Quoted("Я на"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "3 phrase(s) have changed in 2 file(s).\n");
    // Without Fit: "df 20 ed e0", which the page reads as "Яна".
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : ' df 20 81 40 ed e0 ff")));
    // The page has the letters as two-byte Shift-JIS codes: 84 60 is Я, 84 7e and 84 70 are н and
    // а. The filler blank after Я shows as two zero bytes.
    const char page[] = "<br>00000000: [ Ab] : \x84\x60\x00\x00\x81\x40\x84\x7e\x84\x70";
    // Those zero bytes would end a plain C string early, so the length is given; minus 1 leaves
    // out the literal's own terminator.
    EXPECT_EQ(dir.ReadText("b.htm"), std::string(page, sizeof page - 1));
}

// What replace --fit stored, list --readable and find read back as typed;
// --text reads \xNN as a byte and \\x as a typed backslash.
TEST_F(EditCommands, TextReplacedWithFitReadsBackAsTyped)
{
    const std::string typed = "«Не ответил», — сказала она.";
    ASSERT_EQ(Run("replace a.scr 1 --only-this --fit --text " + Quoted(typed)).status, 0);
    const test::CliResult listed = Run("list a.scr --readable");
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("[ Ab] : " + typed + "\n"), std::string::npos) << listed.out;
    // The search text is in lower case while the stored phrase has a capital Н, so the match must
    // ignore case.
    const test::CliResult found = Run("find " + Quoted("не ответил"));
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_NE(found.out.find(typed), std::string::npos) << found.out;

    // The command receives Да\x7F и \\x41. The first escape becomes the one byte 7f; the doubled
    // backslash becomes a single one, so \x41 is stored as four characters and not as the letter
    // A.
    ASSERT_EQ(Run("replace b.scr 1 --text " + Quoted("Да\\x7F и \\\\x41")).status, 0);
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : ' c4 e0 7f 20 e8 20 '\\x41' ff")));
    EXPECT_NE(Run("list b.scr --readable").out.find("Да\\x7F и \\\\x41\n"), std::string::npos)
        << Run("list b.scr --readable").out;
    EXPECT_EQ(Run("replace b.scr 1 --text " + Quoted("a\\x0Ab")).status, 3);
}

TEST_F(EditCommands, ReplaceWithFitRefusesTextBehindAnOddSpeakerTag)
{
    // The tag with its blank is 7 bytes, so the text behind it would start in the middle of a
    // pair, where Fit cannot lay it out.
    dir.Write("c.scr", Hex("00 '[Abc]: hi!' ff"));
    const test::CliResult result = Run("replace c.scr 1 --fit --text " + Quoted("Да"));
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("the speaker tag of line 1 has an odd length"), std::string::npos) << result.err;
    EXPECT_EQ(Read("c.scr"), ToHex(Hex("00 '[Abc]: hi!' ff")));
}

struct FailureCase {
    const char* arguments;
    int status;
    // An empty string matches whatever stderr holds, which leaves the status as the check on the
    // message side.
    const char* err;  // the start of stderr
};

class EditCommandFailures : public EditCommands, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EditCommandFailures, ExitWithAClearMessageAndChangeNothing)
{
    const test::CliResult result = Run(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status);
    std::string expected = GetParam().err;
    // The folder's name is known only at run time, so the table writes DIR/ in its place.
    if (expected.find("DIR/") != std::string::npos)
        expected.replace(expected.find("DIR/"), 4, dir.path().string() + "/");
    EXPECT_EQ(result.err.substr(0, expected.size()), expected) << result.err;
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : hi' ff")));
    EXPECT_FALSE(dir.Exists("update.log"));
}

INSTANTIATE_TEST_SUITE_P(
    EditCommands, EditCommandFailures,
    ::testing::Values(
        FailureCase{"replace a.scr 1 --text '한'", 3,
                    "orvane-cli: --text: the character '한' has no code in Windows-1251 or Shift-JIS\n"},
        FailureCase{"replace a.scr 4 --text x", 3,
                    "orvane-cli: DIR/a.scr: the phrase list has 3 line(s); there is no line 4\n"},
        FailureCase{"replace z.scr 1 --text x", 3, "orvane-cli: DIR/z.scr: No such file or directory\n"},
        FailureCase{"replace a.scr 1 --text-file none.txt", 3, "orvane-cli: DIR/none.txt: No such file or directory\n"},
        FailureCase{"replace a.scr 1 --text ''", 3, "orvane-cli: the new text is empty, so Apply stays disabled\n"},
        FailureCase{"rename a.scr 2 --name Bob", 3, ""},
        FailureCase{"rename a.scr 1 --name ''", 3, "orvane-cli: the new name is empty, so OK stays disabled\n"},
        FailureCase{"replace a.scr 0 --text x", 2, "orvane-cli: LINE must be a phrase-list line from 1 on, not '0'\n"},
        FailureCase{"replace a.scr x --text x", 2, "orvane-cli: LINE must be a phrase-list line from 1 on"},
        FailureCase{"replace a.scr 1 --text x --text-file y", 2, "orvane-cli: give exactly one of --text and"},
        FailureCase{"replace a.scr 1", 2, "orvane-cli: give exactly one of --text and --text-file"},
        FailureCase{"replace ../a.scr 1 --text x", 2, "orvane-cli: '../a.scr' is not a file name"},
        FailureCase{"rename a.scr 1 --name x --loud", 2, "orvane-cli: unknown option '--loud'"},
        FailureCase{"replace a.scr 1 --fit --text "
                    "'\xe6\xbc\xbe'",
                    3,
                    "orvane-cli: --text: '\xe6\xbc\xbe' (character 1) cannot be shown: its code page 932 code begins "
                    "with 0xE0, a byte the page reads as a Cyrillic letter\n"},
        FailureCase{"replace a.scr 1 --fit --text-file new.txt", 2, "orvane-cli: --fit lays out typed text: give it"},
        FailureCase{"replay none.log", 3, "orvane-cli: DIR/none.log: No such file or directory\n"}));

// Counts the lines that name a script being updated.
std::size_t UpdatingLines(const std::string& output)
{
    std::size_t lines = 0;
    std::size_t begin = 0;
    // Only text closed by a newline counts as a line, so a bar that is redrawn in place counts
    // once however often it is drawn.
    for (std::size_t end; (end = output.find('\n', begin)) != std::string::npos; begin = end + 1) {
        if (output.substr(begin, end - begin).find("Updaiting") != std::string::npos) ++lines;
    }
    return lines;
}

TEST_F(EditCommands, ChangesOverEveryScriptShowOneBarOnATerminalAndNothingWhenQuiet)
{
    // This makes five scripts that all hold the same speaker name, hence the 5 lines and the 5/5
    // below.
    for (const char* name : {"c.scr", "d.scr", "e.scr"}) dir.Write(name, Hex("00 '[ Ab] : hi' ff"));
    // Elsewhere every script is a line of its own.
    EXPECT_EQ(UpdatingLines(Run("rename a.scr 1 --name Ac").err), 5u);
    // On a terminal (a pseudo-terminal made by script(1)), one bar redrawn in place.
    const std::string onTerminal =
        "script -qec " +
        Quoted(std::string(ORVANE_CLI) + " -C " + Quoted(dir.path().string()) + " rename a.scr 1 --name Ad") +
        " /dev/null";
    // RunCli starts the line with orvane-cli itself; a harmless --version
    // comes first, then the command under script(1).
    const test::CliResult terminal = test::RunCli("--version >/dev/null; " + onTerminal);
    // The -e option of script(1) passes on the command's exit status. The pseudo-terminal joins
    // stderr to the captured output, so the bar is looked for in `out`.
    EXPECT_EQ(terminal.status, 0) << terminal.err;
    EXPECT_EQ(UpdatingLines(terminal.out), 1u) << terminal.out;
    EXPECT_NE(terminal.out.find("5/5"), std::string::npos) << terminal.out;
    EXPECT_EQ(Read("e.scr"), ToHex(Hex("00 '[ Ad] : hi' ff")));
    // --quiet: the closing count alone.
    const test::CliResult quiet = Run("rename a.scr 1 --name Ae --quiet");
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, "6 names have changed in 5 file(s).\n");
}

TEST_F(EditCommands, RenameRenamesTheSpeakerEverywhere)
{
    test::CliResult result = Run("rename b.scr 1 --name " + Quoted("Аня"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "3 names have changed in 2 file(s).\n");
    // "я" (0xFF) would begin a unit of the name: a blank goes before it.
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ ' c0 ed 20 ff '] : hi' ff")));
    // Unlike replace, rename leaves no record in update.log.
    EXPECT_FALSE(dir.Exists("update.log"));

    // A refusal goes to stderr.
    result = Run("rename a.scr 2 --name Bob");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "orvane-cli: Phrase contains not any name!\n");
}

TEST_F(EditCommands, ReplayWithYesAcceptsEveryRecordInItsOwnScopeAndWritesThePages)
{
    dir.Write("up.log", std::string("a.scr\r\nXXXX\r\n3\r\n1\r\nb.scr\r\nYY\r\n1\r\n0\r\n"));
    const test::CliResult result = Run("replay up.log --yes");
    EXPECT_EQ(result.status, 0) << result.err;
    // The order of the records matters: once the first has turned phrase 3 of a.scr into XXXX, it
    // no longer equals the phrase in b.scr, so the second finds two matches. With the first one
    // skipped, as in ReplayAsksForEachRecord, it finds three.
    EXPECT_EQ(result.out,
              "1 phrase(s) have changed in 1 file(s).\n2 phrase(s) have changed in 2 file(s).\n"
              "Updates accepted!\n");
    // A record's text replaces the whole phrase, tag included. The first unit shrinks to 4 bytes,
    // so the last one starts at 4 + 9 = 13, stored as 0x0d.
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 'YY' ff 01 0d 00 00 00 00 'AA' ff 00 'XXXX' ff")));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 'YY' ff")));
    EXPECT_EQ(dir.ReadText("b.htm"), "<br>00000000: YY");
    EXPECT_NE(result.err.find("File: a.scr\nOLD: [ Ab] : hi\nNEW: XXXX\nThis phrase only: yes\n"), std::string::npos)
        << result.err;
}

TEST_F(EditCommands, ReplayWithYesIsOneChangeThatOneUndoTakesBack)
{
    const std::string scriptA = Read("a.scr");
    const std::string scriptB = Read("b.scr");
    dir.Write("up.log", std::string("a.scr\r\nXXXX\r\n3\r\n1\r\nb.scr\r\nYY\r\n1\r\n0\r\n"));
    ASSERT_EQ(Run("replay up.log --yes --quiet").status, 0);
    ASSERT_NE(Read("a.scr"), scriptA);
    const test::CliResult undone = Run("undo");
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(Read("a.scr"), scriptA);
    EXPECT_EQ(Read("b.scr"), scriptB);
    // The page did not exist before the replay, so undo has to delete it.
    EXPECT_FALSE(dir.Exists("b.htm"));
}

TEST_F(EditCommands, ReplayAsksForEachRecord)
{
    dir.Write("up.log", std::string("a.scr\r\nXXXX\r\n3\r\n1\r\nb.scr\r\nYY\r\n1\r\n1\r\na.scr\r\nZZ\r\n2\r\n1\r\n"));
    // One answer per line: s skips, t switches the scope, o accepts, e leaves.
    const test::CliResult result = Run("replay up.log", "s\nt\no\ne\n");
    EXPECT_EQ(result.status, 0) << result.err;
    // Skip the first record, switch the second to all scripts and accept it,
    // leave at the third.
    EXPECT_EQ(result.out, "3 phrase(s) have changed in 2 file(s).\n");
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 'YY' ff 01 0d 00 00 00 00 'AA' ff 00 'YY' ff")));
    EXPECT_TRUE(dir.Exists("b.htm"));
}

TEST_F(EditCommands, ReplayEndsWithStatus3AtAMissingScript)
{
    dir.Write("up.log", std::string("zz.scr\r\nXXXX\r\n1\r\n1\r\n"));
    const test::CliResult result = Run("replay up.log --yes");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out, "File zz.scr does not exist! Can not proceed!\n");
}

TEST_F(EditCommands, ReplayWithYesStopsAtARecordItCannotApply)
{
    // notes.txt exists, so the record does not fail as a missing script would. Its scope is 0, and
    // with both *.scr files removed there is no script to apply it to.
    dir.Write("notes.txt", Hex("00 'AA' ff"));
    std::filesystem::remove(dir / "a.scr");
    std::filesystem::remove(dir / "b.scr");
    dir.Write("up.log", std::string("notes.txt\r\nXX\r\n1\r\n0\r\n"));
    const test::CliResult result = Run("replay up.log --yes");
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("record 1 was not applied: there is no *.scr file here"), std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace orvane
