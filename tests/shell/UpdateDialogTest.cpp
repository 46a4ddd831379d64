/*
 * Replays update logs through an UpdateDialog and checks script bytes, dialog fields and recorded
 * shell calls. Open shows the first record; Accept applies the shown record and moves on, Skip
 * passes over it, and Exit ends the replay, writing pages if a script was changed. A record that
 * cannot be applied is reported when it is shown and leaves Skip as the way on. The dialog and the
 * checks share the fixture's directory, state and shell, so a test that compares the calls of a
 * single step clears the list before it.
 */
#include "shell/UpdateDialog.h"

#include "EditFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;
using Calls = std::vector<std::string>;

// Three text runs, with a number that has to follow the text. The bytes 0d 00 00 00 after 01 are
// the offset 13 of the third run, lowest byte first: 4 bytes of the first run, 5 for 01 and the
// number, 4 of the second run. Two more bytes of text before the third run make it 0f, four make
// it 11.
constexpr const char* kScriptA = "00 'AA' ff 01 0d 00 00 00 00 'BB' ff 00 'AA' ff";

// A record is four lines, each ended by CR LF: script name, new text, phrase number and scope
// flag, where "1" means this phrase only. Number and flag are strings so that tests can also write
// ones that do not parse.
std::string Record(const std::string& file, const std::string& text, const std::string& number, const std::string& flag)
{
    return file + "\r\n" + text + "\r\n" + number + "\r\n" + flag + "\r\n";
}

// The main window shows a.scr of the game directory; the log lies beside it.
class UpdateDialogTest : public test::EditFixture {
protected:
    // The text AA occurs twice in a.scr, once in b.scr and not in c.scr, so replacing it
    // everywhere counts 3 phrases in 2 files.
    UpdateDialogTest()
    {
        dir.Write("a.scr", Hex(kScriptA));
        dir.Write("b.scr", Hex("00 'AA' ff"));
        dir.Write("c.scr", Hex("00 'CC' ff"));
    }

    // A failed ASSERT returns from this function only, and the calling test goes on. Choose comes
    // before Open so that a.scr is already the main window's script when the replay starts.
    void Start(const std::string& log)
    {
        Choose("a.scr");
        dir.Write("up.log", log);
        ASSERT_TRUE(dialog.Open(dir / "up.log"));
    }

    // What Exit shows when scripts were changed: all pages, then the main
    // window's script listed afresh.
    Calls PagesAndRelisting() const
    {
        // Pages are made for all three scripts, even for c.scr, which keeps its text. The list
        // holds only while a.scr is the chosen script and the directory has just these scripts.
        return {"status: Please Wait!",
                "busy: on",
                "progress: shown",
                "step: Making a.htm",
                "step: Making b.htm",
                "step: Making c.htm",
                "step: ",
                "status: Done!",
                "progress: ok",
                "phrases: changed",
                "phrases: changed",
                "page: " + Path("a.htm"),
                "busy: off"};
    }

    // The recording shell is passed both as the shell and as the dialog's view, so calls to either
    // land in one list in the order they were made.
    UpdateDialog dialog{state, shell, shell};
};

TEST_F(UpdateDialogTest, AnEmptyLogIsAcceptedAtOnceAndExitWritesNoPage)
{
    Start("");
    EXPECT_EQ(shell.calls, (Calls{"busy: on", "message: Updates accepted!"}));
    EXPECT_FALSE(dialog.fields().okEnabled);
    EXPECT_FALSE(dialog.fields().skipEnabled);
    dialog.Exit();
    EXPECT_EQ(shell.calls.back(), "busy: off");
    EXPECT_FALSE(dialog.fields().visible);
    EXPECT_FALSE(dir.Exists("b.htm"));
    EXPECT_EQ(state.script, Hex(kScriptA));
}

TEST_F(UpdateDialogTest, ALogInAnotherFolderMakesThatFolderTheWorkingDirectory)
{
    test::TempDir game;
    game.Write("x.scr", Hex("00 'AA' ff 00 'BB' ff"));
    // Phrase 2 is BB in this script. a.scr in the first folder has a BB as well and must stay as
    // it is.
    game.Write("up.log", Record("x.scr", "CCCC", "2", "1"));
    Choose("a.scr");
    ASSERT_TRUE(dialog.Open(game / "up.log"));
    EXPECT_EQ(state.workDir, game.path());
    const UpdateDialogFields& fields = dialog.fields();
    EXPECT_EQ(fields.recordFile, "x.scr");
    EXPECT_EQ(ToString(fields.oldText), "BB");
    EXPECT_EQ(ToString(fields.newText), "CCCC");
    EXPECT_TRUE(fields.thisPhraseOnly);
    EXPECT_TRUE(fields.okEnabled);
    EXPECT_TRUE(fields.skipEnabled);
    dialog.Accept();
    EXPECT_EQ(ToHex(game.Read("x.scr")), ToHex(Hex("00 'AA' ff 00 'CCCC' ff")));
    EXPECT_EQ(Read("a.scr"), ToHex(Hex(kScriptA)));

    // Left, the main window shows the folder it now works in: its scripts,
    // the first of them chosen and listed, its page shown.
    shell.calls.clear();
    dialog.Exit();
    EXPECT_EQ(state.fileList.names, std::vector<std::string>{"x.scr"});
    EXPECT_EQ(state.selectedScriptName, (game / "x.scr").string());
    EXPECT_EQ(state.phrases.lines.size(), 2u);
    EXPECT_EQ(state.script, Hex("00 'AA' ff 00 'CCCC' ff"));
    // The filter keeps the order of recording, whatever the order of the kinds passed, so this
    // also shows that the list changes before the page is shown.
    EXPECT_EQ(shell.Only({"page", "files"}), (Calls{"files: changed", "page: " + (game / "x.htm").string()}));
}

TEST_F(UpdateDialogTest, OkForAllScriptsReplacesEveryRunWithTheOldTextAndExitWritesThePages)
{
    Start(Record("a.scr", "XXXX", "1", "0"));
    shell.calls.clear();
    dialog.Accept();
    // The first run grows by two bytes, so the stored offset of the third goes from 0d to 0f.
    // Growth of the third run itself does not move its start.
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 'XXXX' ff 01 0f 00 00 00 00 'BB' ff 00 'XXXX' ff")));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 'XXXX' ff")));
    EXPECT_EQ(Read("c.scr"), ToHex(Hex("00 'CC' ff")));
    EXPECT_FALSE(dir.Exists("b.htm"));  // "OK" writes no page
    EXPECT_FALSE(dir.Exists("update.log"));
    EXPECT_EQ(shell.calls, (Calls{"file: a.scr", "file: b.scr", "file: c.scr", "file: ",
                                  "message: 3 phrase(s) have changed in 2 file(s).", "message: Updates accepted!"}));
    EXPECT_TRUE(dialog.scriptsChanged());

    shell.calls.clear();
    dialog.Exit();
    EXPECT_EQ(shell.calls, PagesAndRelisting());
    EXPECT_EQ(dir.ReadText("b.htm"), "<br>00000000: XXXX");
    EXPECT_EQ(dir.ReadText("c.htm"), "<br>00000000: CC");
    EXPECT_EQ(state.phrases.lines[2], "[0000000f]  XXXX");
}

TEST_F(UpdateDialogTest, OkForThisPhraseOnlyChangesTheRecordsRunAlone)
{
    Start(Record("a.scr", "XXXX", "3", "1") + Record("b.scr", "YY", "1", "0"));
    shell.calls.clear();
    dialog.Accept();
    // The offset stays 0d, since just the last run grows. The file label never names a script,
    // because a single phrase takes no pass over all scripts.
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 'AA' ff 01 0d 00 00 00 00 'BB' ff 00 'XXXX' ff")));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 'AA' ff")));
    EXPECT_EQ(shell.calls, (Calls{"file: ", "message: 1 phrase(s) have changed in 1 file(s)."}));
    EXPECT_EQ(dialog.fields().recordFile, "b.scr");
    EXPECT_EQ(ToString(dialog.fields().oldText), "AA");
}

// Another process lengthened phrase 1 of a.scr after the record was shown:
// OK finds phrase 3 again by its number in the script as it is now, where it
// still holds OLD, and changes it there; the other change stays.
TEST_F(UpdateDialogTest, OkForThisPhraseOnlyChangesTheScriptAsItIsNow)
{
    Start(Record("a.scr", "XXXX", "3", "1"));
    dir.Write("a.scr", Hex("00 'AAAA' ff 01 0f 00 00 00 00 'BB' ff 00 'AA' ff"));
    shell.calls.clear();
    dialog.Accept();
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 'AAAA' ff 01 0f 00 00 00 00 'BB' ff 00 'XXXX' ff")));
    EXPECT_EQ(shell.Messages(),
              (Calls{"message: 1 phrase(s) have changed in 1 file(s).", "message: Updates accepted!"}));
}

TEST_F(UpdateDialogTest, TheBoxAtTheMomentOfOkDecidesTheScope)
{
    // The box is turned against each record's flag before OK. The first record therefore replaces
    // AA in all scripts, and the second just phrase 2 of a.scr. Both lengthen text before the
    // third run by two bytes, which takes the offset from 0d to 0f and then to 11.
    Start(Record("a.scr", "XXXX", "3", "1") + Record("a.scr", "YYYY", "2", "0"));
    dialog.SetThisPhraseOnly(false);
    dialog.Accept();
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 'XXXX' ff")));
    EXPECT_FALSE(dialog.fields().thisPhraseOnly);  // preset from the second record
    dialog.SetThisPhraseOnly(true);
    dialog.Accept();
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 'XXXX' ff 01 11 00 00 00 00 'YYYY' ff 00 'XXXX' ff")));
    EXPECT_EQ(shell.Messages(),
              (Calls{"message: 3 phrase(s) have changed in 2 file(s).",
                     "message: 1 phrase(s) have changed in 1 file(s).", "message: Updates accepted!"}));
}

TEST_F(UpdateDialogTest, ANewTextEqualToTheOldChangesNothingAndMovesOn)
{
    Start(Record("a.scr", "BB", "2", "0") + Record("b.scr", "AA", "1", "1"));
    EXPECT_EQ(dialog.fields().oldText, dialog.fields().newText);
    dialog.Accept();
    dialog.Accept();
    EXPECT_EQ(Read("a.scr"), ToHex(Hex(kScriptA)));
    EXPECT_EQ(shell.Messages(),
              (Calls{"message: 0 phrase(s) have changed in 0 file(s).",
                     "message: 0 phrase(s) have changed in 0 file(s).", "message: Updates accepted!"}));
    EXPECT_FALSE(dialog.scriptsChanged());
}

struct NoRunCase {
    const char* number;
    const char* flag;
};

class UpdateDialogNoRun : public UpdateDialogTest, public ::testing::WithParamInterface<NoRunCase> {};

// b.scr holds an empty run: an empty OLD must not be taken for it.
TEST_P(UpdateDialogNoRun, APhraseNumberNamingNoRunShowsNoOldTextAndChangesNothing)
{
    // Written before Start, since the old text is read when the record is shown. With two runs
    // here, 3 is the first number past the end.
    dir.Write("b.scr", Hex("00 ff 00 'AA' ff"));
    Start(Record("b.scr", "XX", GetParam().number, GetParam().flag));
    EXPECT_TRUE(dialog.fields().oldText.empty());
    EXPECT_EQ(ToString(dialog.fields().newText), "XX");
    dialog.Accept();
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 ff 00 'AA' ff")));
    EXPECT_EQ(Read("a.scr"), ToHex(Hex(kScriptA)));
    EXPECT_EQ(shell.Messages(),
              (Calls{"message: 0 phrase(s) have changed in 0 file(s).", "message: Updates accepted!"}));
}

// 2147483647 is the largest signed 32-bit number, where counting one further would overflow.
INSTANTIATE_TEST_SUITE_P(UpdateDialog, UpdateDialogNoRun,
                         ::testing::Values(NoRunCase{"0", "0"}, NoRunCase{"0", "1"}, NoRunCase{"-1", "0"},
                                           NoRunCase{"3", "0"}, NoRunCase{"3", "1"}, NoRunCase{"2147483647", "1"}));

TEST_F(UpdateDialogTest, AnUnreadableRecordCanOnlyBeSkipped)
{
    // The readable first record fills the dialog with its texts. They have to be cleared when the
    // second is shown, or OK could still write XXXX.
    Start(Record("a.scr", "XXXX", "1", "0") + Record("a.scr", "YYYY", "two", "0") + Record("b.scr", "ZZ", "1", "1"));
    dialog.Skip();
    EXPECT_EQ(shell.calls.back(),
              "error: " + Path("up.log") + ": record 2 (a.scr): the phrase number is missing or not a decimal number");
    EXPECT_FALSE(dialog.fields().okEnabled);
    EXPECT_TRUE(dialog.fields().skipEnabled);
    EXPECT_TRUE(dialog.fields().newText.empty());
    shell.calls.clear();
    dialog.Accept();  // nothing of the first record is applied in its name
    EXPECT_EQ(shell.calls, Calls{});
    EXPECT_EQ(Read("a.scr"), ToHex(Hex(kScriptA)));
    dialog.Skip();
    EXPECT_EQ(dialog.fields().recordFile, "b.scr");
    EXPECT_TRUE(dialog.fields().okEnabled);
}

TEST_F(UpdateDialogTest, EachRecordShowsItsScriptPhraseAndPlaceAmongTheLogsRecords)
{
    // A record that cannot be read still counts as one of the three, so the places of the others
    // do not shift.
    Start(Record("a.scr", "XXXX", "3", "0") + Record("a.scr", "YYYY", "two", "0") + Record("b.scr", "ZZ", "1", "1"));
    EXPECT_EQ(dialog.recordCount(), 3u);
    EXPECT_EQ(dialog.fields().context, "a.scr, phrase 3 \u00B7 record 1 of 3");
    dialog.Skip();
    EXPECT_EQ(dialog.fields().context, "record 2 of 3");  // unreadable: no script or phrase to name
    dialog.Skip();
    EXPECT_EQ(dialog.fields().context, "b.scr, phrase 1 \u00B7 record 3 of 3");
    dialog.Skip();
    EXPECT_EQ(dialog.fields().context, "");
}

TEST_F(UpdateDialogTest, ARecordOfOddLengthIsNotApplied)
{
    Start(Record("a.scr", "XXX", "1", "0"));
    EXPECT_EQ(shell.calls.back(), "error: " + Path("up.log") +
                                      ": record 1 (a.scr): the new text does not fill whole text units (an odd length, "
                                      "or 0xFF first in a unit); the record is not applied");
    EXPECT_FALSE(dialog.fields().okEnabled);
    dialog.Accept();
    EXPECT_EQ(Read("a.scr"), ToHex(Hex(kScriptA)));
}

class UpdateDialogUnsafeName : public UpdateDialogTest, public ::testing::WithParamInterface<std::string> {};

// A file outside the working directory holds the old text; the log names it.
TEST_P(UpdateDialogUnsafeName, ARecordNamingAFileOutsideTheWorkingDirectoryIsRefused)
{
    std::filesystem::create_directory(dir / "sub");
    dir.Write("sub/x.scr", Hex("00 'AA' ff"));
    std::string name = GetParam();
    // The directory's path is known only once the fixture exists, after the parameter values have
    // been set, so it is filled in here.
    if (name.find("DIR") != std::string::npos) name.replace(name.find("DIR"), 3, dir.path().string());
    Start(Record(name, "XXXX", "1", "0"));
    EXPECT_EQ(shell.calls.back(),
              "error: " + Path("up.log") + ": record 1 names '" + name +
                  "', which is not a file name of the working directory; the record is not applied");
    dialog.Accept();
    EXPECT_EQ(Read("sub/x.scr"), ToHex(Hex("00 'AA' ff")));
    EXPECT_EQ(Read("a.scr"), ToHex(Hex(kScriptA)));
    EXPECT_EQ(state.script, Hex(kScriptA));
    dialog.Skip();
    EXPECT_EQ(shell.calls.back(), "message: Updates accepted!");
}

INSTANTIATE_TEST_SUITE_P(UpdateDialog, UpdateDialogUnsafeName,
                         ::testing::Values("sub/x.scr",
                                           "../"
                                           "sub/x.scr",
                                           "DIR/sub/x.scr", "sub\\x.scr", "..", "."));

TEST_F(UpdateDialogTest, ALinkInTheWorkingDirectoryIsNotFollowed)
{
    test::TempDir outside;
    outside.Write("x.scr", Hex("00 'AA' ff"));
    std::filesystem::create_symlink(outside / "x.scr", dir / "x.scr");
    // The name itself is a plain one, so the refusal has to come from the kind of file found under
    // it.
    Start(Record("x.scr", "XXXX", "1", "1"));
    EXPECT_EQ(shell.calls.back(), "error: " + Path("up.log") +
                                      ": record 1 names 'x.scr', which is not a plain file of the working directory; "
                                      "the record is not applied");
    dialog.Accept();
    EXPECT_EQ(ToHex(outside.Read("x.scr")), ToHex(Hex("00 'AA' ff")));
}

TEST_F(UpdateDialogTest, AMissingScriptEndsTheReplayAsExitDoes)
{
    // The first record changes b.scr, so there are pages to write when the second names a script
    // that does not exist. The third is never reached, which c.scr shows by keeping CC.
    Start(Record("b.scr", "XXXX", "1", "1") + Record("zz.scr", "YY", "1", "0") + Record("c.scr", "ZZ", "1", "1"));
    dialog.Accept();
    EXPECT_FALSE(dialog.fields().visible);
    EXPECT_TRUE(dialog.stoppedOnMissingScript());
    Calls expected = {"busy: on", "file: ", "message: 1 phrase(s) have changed in 1 file(s).",
                      "message: File zz.scr does not exist! Can not proceed!"};
    for (const std::string& call : PagesAndRelisting()) expected.push_back(call);
    EXPECT_EQ(shell.calls, expected);
    EXPECT_EQ(Read("c.scr"), ToHex(Hex("00 'CC' ff")));
}

TEST_F(UpdateDialogTest, WithoutScriptsOkDoesNothingAndStaysOnTheRecord)
{
    dir.Write("notes.txt", Hex("00 'AA' ff"));
    // Start is not used, as it would choose a.scr, which is removed here. notes.txt holds the old
    // text but does not end in ".scr", so the pass over all scripts finds nothing to work on.
    for (const char* name : {"a.scr", "b.scr", "c.scr"}) std::filesystem::remove(dir / name);
    dir.Write("up.log", Record("notes.txt", "XX", "1", "0"));
    ASSERT_TRUE(dialog.Open(dir / "up.log"));
    shell.calls.clear();
    dialog.Accept();
    EXPECT_EQ(shell.calls, Calls{});
    EXPECT_EQ(dialog.fields().recordFile, "notes.txt");
    EXPECT_TRUE(dialog.fields().okEnabled);
    EXPECT_EQ(Read("notes.txt"), ToHex(Hex("00 'AA' ff")));
}

TEST_F(UpdateDialogTest, AnErrorDuringOkWritesNothingAndStaysOnTheRecord)
{
    // One byte too long to be read. a.scr comes earlier and has matches, so its unchanged bytes
    // show that changes are held back until the pass has succeeded. No label for c.scr follows, as
    // the pass ends here.
    dir.Write("b.scr", Bytes(kBufferCapacity + 1, 0x22));
    const std::string before = Read("a.scr");
    Start(Record("a.scr", "XXXX", "1", "0"));
    shell.calls.clear();
    dialog.Accept();
    EXPECT_EQ(shell.calls, (Calls{"file: a.scr", "file: b.scr", "file: ",
                                  "error: " + Path("b.scr") +
                                      ": the file is 300005 bytes long; at most 300004 bytes fit the buffer"}));
    EXPECT_EQ(Read("a.scr"), before);
    EXPECT_EQ(Read("c.scr"), ToHex(Hex("00 'CC' ff")));
    EXPECT_FALSE(dialog.scriptsChanged());
    EXPECT_EQ(dialog.fields().recordFile, "a.scr");
    EXPECT_TRUE(dialog.fields().okEnabled);
}

TEST_F(UpdateDialogTest, AScriptThatWouldOutgrowTheBufferIsLeftAloneAndTheOthersChange)
{
    Bytes big = Hex("00 'AA' ff");
    // At 300,003 bytes the script fits, but AA to XXXX adds two and makes 300,005, one more than
    // the buffer holds. Unlike a script that cannot be read, it is passed over, and the count
    // covers a.scr and c.scr.
    big.resize(kBufferCapacity - 1, 0x22);
    dir.Write("b.scr", big);
    dir.Write("c.scr", Hex("00 'AA' ff"));
    Start(Record("a.scr", "XXXX", "1", "0"));
    shell.calls.clear();
    dialog.Accept();
    EXPECT_EQ(dir.Read("b.scr"), big);
    EXPECT_EQ(Read("c.scr"), ToHex(Hex("00 'XXXX' ff")));
    EXPECT_EQ(
        shell.calls,
        (Calls{"file: a.scr", "file: b.scr",
               "error: " + Path("b.scr") +
                   ": the script would grow to 300005 bytes; at most 300004 bytes fit; this script was left unchanged",
               "file: c.scr", "file: ", "message: 3 phrase(s) have changed in 2 file(s).",
               "message: Updates accepted!"}));
}

TEST_F(UpdateDialogTest, ALogThatCannotBeOpenedIsReportedAndTheDialogStaysClosed)
{
    EXPECT_FALSE(dialog.Open(dir / "none.log"));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], "error: " + Path("none.log") + ": No such file or directory");
    EXPECT_FALSE(dialog.fields().visible);
}

// The phrase editor may append to a log of the same name while the replay
// runs or after it: the log is not held open.
TEST_F(UpdateDialogTest, TheLogIsNotHeldOpen)
{
    Start(Record("a.scr", "XXXX", "1", "0"));
    // On Linux the entries of this folder are links to what the process has open. The overload
    // with an error code gives an empty path where a link cannot be read, instead of throwing, and
    // that passes as not being the log.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        EXPECT_NE(std::filesystem::read_symlink(fd.path(), error), dir / "up.log");
    }
}

}  // namespace
}  // namespace orvane
