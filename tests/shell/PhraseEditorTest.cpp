/*
 * Drives the phrase editor through opening a line, typing, and applying or cancelling, and checks
 * the dialog's fields, the bytes of the scripts, the pages, the change log and the calls the shell
 * records. A script has to be chosen before a line can be opened, and Apply works on the line
 * opened last. The small scripts of the fixture let a change of length be followed through run
 * positions and jump targets. Later tests make a step fail and check what is still written, what
 * is dropped and whether the dialog stays open.
 */
#include "shell/PhraseEditor.h"

#include "EditFixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;
using Calls = std::vector<std::string>;

// Three runs; the jump at 12 names the third run (0x15).
constexpr const char* kScriptA = "00 '[ Ab] : hi' ff 01 15 00 00 00 00 'AA' ff 00 '[ Ab] : hi' ff";

// The editor member is built before the constructor body writes the scripts, so nothing may depend
// on them until Choose loads one. The same shell is passed for both roles, which puts all its
// calls into one ordered list.
class PhraseEditorTest : public test::EditFixture {
protected:
    PhraseEditorTest()
    {
        dir.Write("a.scr", Hex(kScriptA));
        dir.Write("b.scr", Hex("00 '[ Ab] : hi' ff"));
        dir.Write("c.scr", Hex("00 'AA' ff"));
    }

    // Opens line `index` of a.scr and types `text`.
    void OpenAndType(std::size_t index, const std::string& text)
    {
        Choose("a.scr");
        ASSERT_TRUE(editor.Open(index));
        editor.SetText(AsBytes(text));
    }

    PhraseEditor editor{state, shell, shell};
};

TEST_F(PhraseEditorTest, OpensWithTheNamePrefixSplitOffAndApplyDisabled)
{
    Choose("a.scr");
    ASSERT_TRUE(editor.Open(2));
    const PhraseEditorFields& fields = editor.fields();
    EXPECT_TRUE(fields.visible);
    EXPECT_EQ(fields.addressLabel, "[00000015]");
    EXPECT_EQ(ToString(fields.nameLabel), "[ Ab] : ");
    EXPECT_EQ(ToString(fields.editText), "hi");
    EXPECT_EQ(ToString(fields.previewText), "[ Ab] : hi");
    // The length covers the prefix too: 8 bytes of "[ Ab] : " and 2 of "hi".
    EXPECT_EQ(fields.length, 10u);
    EXPECT_EQ(fields.lengthColour, LengthColour::Green);
    // Opening alone leaves Apply off. Typing turns it on even when the text stays the same, as the
    // first typing case shows.
    EXPECT_FALSE(fields.applyEnabled);
    EXPECT_TRUE(fields.editEnabled);
    EXPECT_TRUE(fields.cancelEnabled);
    EXPECT_FALSE(fields.progressVisible);
    EXPECT_EQ(shell.calls, Calls{"busy: on"});
}

TEST_F(PhraseEditorTest, APhraseWithoutAPrefixOpensWhole)
{
    Choose("a.scr");
    ASSERT_TRUE(editor.Open(1));
    EXPECT_EQ(ToString(editor.fields().nameLabel), "");
    EXPECT_EQ(ToString(editor.fields().editText), "AA");
}

TEST_F(PhraseEditorTest, WithoutALineNothingOpensAndTheMainWindowStaysUsable)
{
    Choose("a.scr");
    // a.scr has three runs, so index 3 is one past the last. No "busy: on" may be recorded,
    // because no dialog is there to end it with "busy: off".
    EXPECT_FALSE(editor.Open(3));
    EXPECT_FALSE(editor.fields().visible);
    EXPECT_EQ(shell.calls, Calls{});
}

// The phrases are in Hex notation, so a row can hold bytes such as 0xFF. delta is the size of the
// change without a sign and grow gives its direction: 'h' makes 9 bytes out of 10, so delta is 1
// and grow is false. Green stands for an equal length, red for longer, blue for shorter and black
// for an empty text.
struct TypingCase {
    const char* typed;
    const char* newPhrase;
    LengthColour colour;
    std::uint32_t delta;
    bool grow;
    bool applyEnabled;
};

class PhraseEditorTyping : public PhraseEditorTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(PhraseEditorTyping, RebuildsTheNewPhraseItsLengthAndColour)
{
    const TypingCase& c = GetParam();
    OpenAndType(0, ToString(Hex(c.typed)));
    const PhraseEditorFields& fields = editor.fields();
    EXPECT_EQ(ToHex(editor.newPhrase()), ToHex(Hex(c.newPhrase)));
    EXPECT_EQ(fields.length, Hex(c.newPhrase).size());
    EXPECT_EQ(fields.lengthColour, c.colour);
    EXPECT_EQ(editor.sizeChange().delta, c.delta);
    EXPECT_EQ(editor.sizeChange().grow, c.grow);
    EXPECT_EQ(fields.applyEnabled, c.applyEnabled);
}

// In the last row 'a' ff fills one unit and the second ff would start the next, so it gets the
// blank. That makes 8 + 4 = 12 bytes against 10: delta 2, growing.
INSTANTIATE_TEST_SUITE_P(PhraseEditor, PhraseEditorTyping,
                         ::testing::Values(TypingCase{"'hi'", "'[ Ab] : hi'", LengthColour::Green, 0, false, true},
                                           TypingCase{"'hello'", "'[ Ab] : hello'", LengthColour::Red, 3, true, true},
                                           TypingCase{"'h'", "'[ Ab] : h'", LengthColour::Blue, 1, false, true},
                                           TypingCase{"", "'[ Ab] : '", LengthColour::Black, 2, false, false},
                                           // a 0xFF first in a unit gets a blank before it, and the length counts it
                                           TypingCase{"ff", "'[ Ab] : ' 20 ff", LengthColour::Green, 0, false, true},
                                           TypingCase{"'a' ff ff", "'[ Ab] : a' ff 20 ff", LengthColour::Red, 2, true,
                                                      true}));

TEST_F(PhraseEditorTest, ThePreviewShowsThePrefixAndThenTheBytePairsOfTheWholePhrase)
{
    OpenAndType(0, "yo");
    // After the prefix the whole phrase follows again, prefix included, with a blank behind each
    // pair of bytes: "[ ", "Ab", "] ", ": ", "yo".
    EXPECT_EQ(ToString(editor.fields().previewText), "[ Ab] : [  Ab ]  :  yo ");
}

TEST_F(PhraseEditorTest, ApplyToAllScriptsRewritesOnlyScriptsWithThePhraseAndTheirPages)
{
    OpenAndType(0, "yo!!");
    // Drops the "busy: on" of the opening, so that the list compared below holds only what Apply
    // causes.
    shell.calls.clear();
    editor.Apply();

    // A record is four lines: the script's name, the whole new phrase with its prefix, the phrase
    // number counted from 1, and 1 for this phrase only or 0 for all scripts.
    EXPECT_EQ(dir.ReadText("update.log"), "a.scr\r\n[ Ab] : yo!!\r\n1\r\n0\r\n");
    // Both runs of a.scr change; the jump to the second moves with the first
    // change and then equals the second change's position.
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : yo!!' ff 01 17 00 00 00 00 'AA' ff 00 '[ Ab] : yo!!' ff")));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : yo!!' ff")));
    EXPECT_EQ(Read("c.scr"), ToHex(Hex("00 'AA' ff")));
    // The first run grew by 2, so the runs behind it moved from 0x11 to 0x13 and from 0x15 to
    // 0x17.
    EXPECT_EQ(dir.ReadText("a.htm"), "<br>00000000: [ Ab] : yo!!<br>00000013: AA<br>00000017: [ Ab] : yo!!");
    EXPECT_EQ(dir.ReadText("b.htm"), "<br>00000000: [ Ab] : yo!!");
    EXPECT_FALSE(dir.Exists("c.htm"));
    EXPECT_EQ(shell.calls,
              (Calls{"file: a.scr", "file: b.scr", "file: c.scr", "file: ", "busy: off", "phrases: changed",
                     "page: " + Path("a.htm"), "message: 3 phrase(s) have changed in 2 file(s)."}));
    EXPECT_FALSE(editor.fields().visible);
    // The list of phrases is rebuilt from the changed script; with the old addresses the next
    // opening would start from a wrong place.
    EXPECT_EQ(state.phrases.lines[2], "[00000017]  [ Ab] : yo!!");
    EXPECT_EQ(state.script, dir.Read("a.scr"));
}

TEST_F(PhraseEditorTest, ApplyToThisPhraseOnlyChangesTheLoadedScriptAtTheSelectedAddress)
{
    OpenAndType(2, "yo!!");
    editor.SetOnlyThisPhrase(true);
    shell.calls.clear();
    editor.Apply();

    EXPECT_EQ(dir.ReadText("update.log"), "a.scr\r\n[ Ab] : yo!!\r\n3\r\n1\r\n");
    // The jump keeps 0x15: the changed run starts exactly there, and only targets behind the start
    // of a change move.
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : hi' ff 01 15 00 00 00 00 'AA' ff 00 '[ Ab] : yo!!' ff")));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : hi' ff")));
    EXPECT_EQ(dir.ReadText("a.htm"), "<br>00000000: [ Ab] : hi<br>00000011: AA<br>00000015: [ Ab] : yo!!");
    EXPECT_FALSE(dir.Exists("b.htm"));
    EXPECT_EQ(shell.calls, (Calls{"file: ", "busy: off", "phrases: changed", "page: " + Path("a.htm"),
                                  "message: 1 phrase(s) have changed in 1 file(s)."}));

    // The box keeps its state for the next opening.
    ASSERT_TRUE(editor.Open(0));
    EXPECT_TRUE(editor.fields().onlyThisPhrase);
}

TEST_F(PhraseEditorTest, AnOddPhraseGainsABlankAndTheLogRecordsIt)
{
    OpenAndType(0, "hello");
    editor.Apply();
    // "[ Ab] : hello" has 13 bytes, and a blank makes it 14. The log must hold the padded form,
    // since that is what the scripts receive.
    EXPECT_EQ(dir.ReadText("update.log"), "a.scr\r\n[ Ab] : hello \r\n1\r\n0\r\n");
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : hello ' ff")));
    // The run grew from 10 to 14 bytes, so the jump goes from 0x15 to 0x19.
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : hello ' ff 01 19 00 00 00 00 'AA' ff 00 '[ Ab] : hello ' ff")));
}

TEST_F(PhraseEditorTest, ShorteningByOneByteKeepsTheLengthAndMovesNoAddress)
{
    OpenAndType(0, "h");
    editor.Apply();
    // While typing, delta was 1 for the 9 bytes. Apply adds the blank, which brings the phrase
    // back to 10, and works the difference out again, so the jump stays at 0x15.
    EXPECT_EQ(editor.sizeChange().delta, 0u);
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : h ' ff 01 15 00 00 00 00 'AA' ff 00 '[ Ab] : h ' ff")));
}

TEST_F(PhraseEditorTest, AnUnchangedPhraseIsLoggedAndChangesNothing)
{
    OpenAndType(0, "hi");
    const std::string pageBefore = dir.ReadText("a.htm");
    shell.calls.clear();
    editor.Apply();
    EXPECT_EQ(dir.ReadText("update.log"), "a.scr\r\n[ Ab] : hi\r\n1\r\n0\r\n");
    EXPECT_EQ(Read("a.scr"), ToHex(Hex(kScriptA)));
    EXPECT_EQ(dir.ReadText("a.htm"), pageBefore);
    EXPECT_FALSE(dir.Exists("b.htm"));
    EXPECT_EQ(shell.Messages(), Calls{"message: 0 phrase(s) have changed in 0 file(s)."});
    // Just the clearing call is left: with nothing to replace, no script is named as being worked
    // on.
    EXPECT_EQ(shell.Only({"file"}), Calls{"file: "});
}

TEST_F(PhraseEditorTest, AnEmptyEditTextDisablesApplyAndApplyDoesNothing)
{
    OpenAndType(0, "");
    // Apply checks for the empty text itself and returns before the log or the dialog is touched,
    // so it does not rely on the disabled button.
    editor.Apply();
    EXPECT_TRUE(editor.fields().visible);
    EXPECT_FALSE(dir.Exists("update.log"));
}

TEST_F(PhraseEditorTest, ApplyWritesAndCancelClosesWithoutWriting)
{
    OpenAndType(0, "yo");
    editor.Apply();
    EXPECT_FALSE(editor.fields().visible);
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : yo' ff")));

    // The editor can be opened again straight after Apply, on the phrase as it now stands. Cancel
    // then ends the busy state but adds no record to the log.
    ASSERT_TRUE(editor.Open(0));
    editor.SetText(AsBytes("zz"));
    shell.calls.clear();
    editor.Cancel();
    EXPECT_FALSE(editor.fields().visible);
    EXPECT_EQ(shell.calls, Calls{"busy: off"});
    EXPECT_EQ(dir.ReadText("update.log"), "a.scr\r\n[ Ab] : yo\r\n1\r\n0\r\n");
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : yo' ff")));
}

TEST_F(PhraseEditorTest, ALogThatCannotBeWrittenChangesNoScriptAndKeepsTheDialogOpen)
{
    // A directory of that name keeps the log file from being written.
    std::filesystem::create_directory(dir / "update.log");
    OpenAndType(0, "yo");
    shell.calls.clear();
    editor.Apply();
    // The error is the only call: no script has been named yet and the busy state has not ended,
    // so the user can still correct the problem or cancel.
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].rfind("error: " + Path("update.log") + ": ", 0), 0u) << shell.calls[0];
    EXPECT_EQ(Read("a.scr"), ToHex(Hex(kScriptA)));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : hi' ff")));
    EXPECT_TRUE(editor.fields().visible);
    EXPECT_TRUE(editor.fields().applyEnabled);
    editor.Cancel();
    EXPECT_EQ(shell.calls.back(), "busy: off");
}

TEST_F(PhraseEditorTest, APhraseTheLogCouldNotReadBackIsRefused)
{
    // Log records are read by line, so a line feed inside the phrase would split the record and
    // shift the fields after it.
    OpenAndType(0, "a\nb");
    shell.calls.clear();
    editor.Apply();
    EXPECT_EQ(shell.calls, Calls{"error: " + Path("update.log") +
                                 ": the new phrase holds a CR, LF or 0x1A byte, which a line of the change log "
                                 "cannot carry; nothing was changed"});
    EXPECT_FALSE(dir.Exists("update.log"));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 '[ Ab] : hi' ff")));
}

// b.scr lies one byte under the buffer's capacity, so growing its run by 2
// is refused; a.scr before it and c.scr behind it still change.
TEST_F(PhraseEditorTest, AScriptThatWouldOutgrowTheBufferIsLeftAloneAndTheOthersChange)
{
    Bytes big = Hex("00 '[ Ab] : hi' ff");
    // The capacity is 300004, so the file has 300003 bytes, and 2 more would make 300005.
    big.resize(kBufferCapacity - 1, 0x22);
    dir.Write("b.scr", big);
    dir.Write("c.scr", Hex("00 '[ Ab] : hi' ff"));
    OpenAndType(0, "yo!!");
    shell.calls.clear();
    editor.Apply();

    EXPECT_EQ(dir.Read("b.scr"), big);
    EXPECT_FALSE(dir.Exists("b.htm"));
    // Shows that the run goes on after the refused script. The final count is two phrases in a.scr
    // and one here.
    EXPECT_EQ(Read("c.scr"), ToHex(Hex("00 '[ Ab] : yo!!' ff")));
    EXPECT_EQ(
        shell.calls,
        (Calls{"file: a.scr", "file: b.scr",
               "error: " + Path("b.scr") +
                   ": the script would grow to 300005 bytes; at most 300004 bytes fit; this script was left unchanged",
               "file: c.scr", "file: ", "busy: off", "phrases: changed", "page: " + Path("a.htm"),
               "message: 3 phrase(s) have changed in 2 file(s)."}));
}

TEST_F(PhraseEditorTest, AnInputErrorEndsApplyWritesNothingAndClosesTheDialog)
{
    Bytes tooLarge(kBufferCapacity + 1, 0x22);
    dir.Write("b.scr", tooLarge);
    dir.Write("c.scr", Hex("00 '[ Ab] : hi' ff"));
    const std::string before = Read("a.scr");
    OpenAndType(0, "yo");
    shell.calls.clear();
    editor.Apply();

    // Changes are held back until all scripts have been read, so an unreadable one leaves neither
    // half a batch nor a log record.
    EXPECT_EQ(Read("a.scr"), before);  // staged before the error, and dropped
    EXPECT_FALSE(dir.Exists("update.log"));
    EXPECT_EQ(Read("c.scr"), ToHex(Hex("00 '[ Ab] : hi' ff")));
    // Unlike a script that would outgrow the buffer, one too large to load ends the run: c.scr is
    // never named and no count is shown, yet the dialog closes and the page is shown again.
    EXPECT_EQ(shell.calls,
              (Calls{"file: a.scr", "file: b.scr",
                     "error: " + Path("b.scr") + ": the file is 300005 bytes long; at most 300004 bytes fit the buffer",
                     "file: ", "busy: off", "phrases: changed", "page: " + Path("a.htm")}));
    EXPECT_FALSE(editor.fields().visible);
}

// Another process changed line 1 of a.scr while the editor was open on line
// 3: "Only this phrase" changes the script as it is now, found again by
// phrase number, so both changes stand.
TEST_F(PhraseEditorTest, ThisPhraseOnlyKeepsAChangeAnotherProcessMadeMeanwhile)
{
    OpenAndType(2, "yo!!");
    editor.SetOnlyThisPhrase(true);
    // The longer first run moved the third from 0x15 to 0x17, so the address the editor was opened
    // with no longer fits.
    dir.Write("a.scr", Hex("00 '[ Ab] : heyy' ff 01 17 00 00 00 00 'AA' ff 00 '[ Ab] : hi' ff"));
    editor.Apply();

    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : heyy' ff 01 17 00 00 00 00 'AA' ff 00 '[ Ab] : yo!!' ff")));
    EXPECT_EQ(dir.ReadText("update.log"), "a.scr\r\n[ Ab] : yo!!\r\n3\r\n1\r\n");
    EXPECT_EQ(state.script, dir.Read("a.scr"));
}

// The phrase itself was changed meanwhile: the change is refused, and
// nothing is written, the change record included.
TEST_F(PhraseEditorTest, ThisPhraseOnlyIsRefusedWhenThePhraseNoLongerHoldsItsOldText)
{
    OpenAndType(2, "yo!!");
    editor.SetOnlyThisPhrase(true);
    // "ho" has the length and the address of "hi", so only comparing the text itself can reveal
    // the change.
    const Bytes changed = Hex("00 '[ Ab] : hi' ff 01 15 00 00 00 00 'AA' ff 00 '[ Ab] : ho' ff");
    dir.Write("a.scr", changed);
    shell.calls.clear();
    editor.Apply();

    EXPECT_EQ(dir.Read("a.scr"), changed);
    EXPECT_FALSE(dir.Exists("update.log"));
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_EQ(shell.calls[0], "error: " + Path("a.scr") +
                                  ": phrase 3 no longer holds the text it was opened with; "
                                  "nothing was changed");
}

TEST_F(PhraseEditorTest, PhrasesLongerThan254BytesAreEditedWhole)
{
    const std::string longText(300, 'L');
    // The run takes 1 + 300 + 1 = 302 bytes (0x12e), so the second jump's target 0x12f lies behind
    // it. Growing by 100 gives 303 + 100 = 403, which is 0x193.
    dir.Write("a.scr", Hex("00 '" + longText + "' ff 01 00 00 00 00 01 2f 01 00 00 00 ff"));
    OpenAndType(0, std::string(400, 'M'));
    editor.SetOnlyThisPhrase(true);
    EXPECT_EQ(editor.fields().length, 400u);
    editor.Apply();
    // The jump to 0 stays; the jump to 0x12f (behind the run) moves by 100.
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '" + std::string(400, 'M') + "' ff 01 00 00 00 00 01 93 01 00 00 00 ff")));
    EXPECT_EQ(shell.Messages(), Calls{"message: 1 phrase(s) have changed in 1 file(s)."});
}

TEST_F(PhraseEditorTest, ADirectoryWithoutScriptsOnlyGetsTheRecord)
{
    Choose("a.scr");
    ASSERT_TRUE(editor.Open(0));
    editor.SetText(AsBytes("yo"));
    // The new names no longer end in .scr, so Apply finds no script. The record is still written,
    // the counts are 0 and the dialog closes as after any finished run.
    for (const char* name : {"a.scr", "b.scr", "c.scr"})
        std::filesystem::rename(dir / name, dir / (std::string(name) + ".old"));
    shell.calls.clear();
    editor.Apply();
    EXPECT_EQ(dir.ReadText("update.log"), "a.scr\r\n[ Ab] : yo\r\n1\r\n0\r\n");
    EXPECT_EQ(shell.Messages(), Calls{"message: 0 phrase(s) have changed in 0 file(s)."});
    EXPECT_FALSE(editor.fields().visible);
}

}  // namespace
}  // namespace orvane
