/*
 * Takes the name editor through opening, renaming and cancelling, and checks both the script bytes
 * on disk and the ordered calls that a recording shell received. A test opens a phrase by its
 * index, gives a new name, then applies or cancels. Scripts are spelled as hex pairs mixed with
 * quoted text, and a rewritten script is compared as a whole, so a byte changed outside the tags
 * fails as well.
 */
#include "shell/NameEditor.h"

#include "EditFixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;
using Calls = std::vector<std::string>;

class NameEditorTest : public test::EditFixture {
protected:
    // When the assertion fails it leaves this helper but not the calling test, which then goes on
    // with an editor that is not open.
    void Open(const char* script, std::size_t index)
    {
        dir.Write("a.scr", Hex(script));
        Choose("a.scr");
        ASSERT_TRUE(editor.Open(index));
    }

    // One shell object fills both shell arguments, so the calls made through either land in a
    // single list and their order can be compared.
    NameEditor editor{state, shell, shell};
};

TEST_F(NameEditorTest, APhraseWithoutANameIsNotOpenedAndTheMainWindowStaysUsable)
{
    dir.Write("a.scr", Hex("00 'hi' ff"));
    Choose("a.scr");
    EXPECT_FALSE(editor.Open(0));
    EXPECT_FALSE(editor.fields().visible);
    EXPECT_EQ(shell.calls, Calls{"message: Phrase contains not any name!"});
    EXPECT_FALSE(editor.Open(1));  // no line there
    EXPECT_EQ(shell.calls.size(), 1u);
}

// Put in the place of a 7-byte tag, an even new tag would move the rest of
// each phrase by one byte: "[Bob]: " + "Hi!" would become 13 bytes, and the
// run would no longer end where its terminator stands.
TEST_F(NameEditorTest, ATagWithAnOddNumberOfBytesIsNotRenamed)
{
    dir.Write("a.scr", Hex("00 '[Bob]: Hi!' ff"));
    Choose("a.scr");
    EXPECT_FALSE(editor.Open(0));
    EXPECT_EQ(shell.calls, Calls{"error: " + Path("a.scr") +
                                 ": the name prefix of this phrase has an odd number of bytes (7); a new prefix would "
                                 "split the text units behind it, so it is not renamed"});
}

struct OpenCase {
    const char* phrase;
    const char* name;
};

class NameEditorOpening : public NameEditorTest, public ::testing::WithParamInterface<OpenCase> {};

// The name is what stands between "[ " and "]", so "[ Abc ] : " yields "Abc " with its padding
// blank. The full-width tag has no blank to skip: 81 6d opens it and 81 6e closes it.
TEST_P(NameEditorOpening, ShowsTheNameBetweenTheBracketsAndTheOldTagInThePanel)
{
    Open((std::string("00 ") + GetParam().phrase + " ff").c_str(), 0);
    const Bytes prefix = editor.oldPrefix();
    EXPECT_EQ(ToHex(editor.fields().name), ToHex(Hex(GetParam().name)));
    EXPECT_EQ(editor.fields().panelText, prefix);
    EXPECT_FALSE(editor.fields().okEnabled);
    EXPECT_EQ(shell.calls, Calls{"busy: on"});
}

INSTANTIATE_TEST_SUITE_P(NameEditor, NameEditorOpening,
                         ::testing::Values(OpenCase{"'[ Abcd] : hi'", "'Abcd'"}, OpenCase{"'[ Abc ] : hi'", "'Abc '"},
                                           OpenCase{"81 6d 83 41 83 43 81 6e 81 46 82 a0", "83 41 83 43"}));

// The fixed parts "[ " and "] : " take 6 bytes, so the tag is even just when the name is. Xyz has
// 3 bytes and gets a blank, 10 in all; Wxyz has 4 and needs none. With a new name the panel shows
// two-byte units, a blank after each.
TEST_F(NameEditorTest, ANewNameAlwaysGivesAnEvenTag)
{
    Open("00 '[ Abcd] : hi' ff", 0);
    editor.SetName(AsBytes("Xyz"));
    EXPECT_EQ(ToString(editor.newPrefix()), "[ Xyz ] : ");
    EXPECT_EQ(ToString(editor.fields().panelText), "[  Xy z  ]  :  ");
    EXPECT_TRUE(editor.fields().okEnabled);
    editor.SetName(AsBytes("Wxyz"));
    EXPECT_EQ(ToString(editor.newPrefix()), "[ Wxyz] : ");
    editor.SetName({});
    EXPECT_FALSE(editor.fields().okEnabled);
    // Calling Apply directly gets past the disabled button; with an empty name the editor must
    // still stay open.
    editor.Apply();
    EXPECT_TRUE(editor.fields().visible);
}

// a.scr holds the tag three times (once as the whole phrase); b.scr not at all.
TEST_F(NameEditorTest, OkRenamesTheSpeakerInEveryScriptAndPagesOnlyTheChangedOnes)
{
    dir.Write("b.scr", Hex("00 'hi' ff"));
    // The first run takes 12 bytes, the jump 5, the second run 10 and the third 4, so the fourth
    // begins at 31, the 0x1f that the jump holds.
    Open("00 '[ Ab] : hi' ff 01 1f 00 00 00 00 '[ Ab] : ' ff 00 'xx' ff 00 '[ Ab] : yo' ff", 0);
    editor.SetName(AsBytes("Abc"));
    shell.calls.clear();
    editor.Apply();

    // Each rename grows its run by 2; the jump to the fourth run moves by 4.
    EXPECT_EQ(Read("a.scr"),
              ToHex(Hex("00 '[ Abc ] : hi' ff 01 23 00 00 00 00 '[ Abc ] : ' ff 00 'xx' ff 00 '[ Abc ] : yo' ff")));
    EXPECT_EQ(Read("b.scr"), ToHex(Hex("00 'hi' ff")));
    EXPECT_EQ(dir.ReadText("a.htm"),
              "<br>00000000: [ Abc ] : hi<br>00000013: [ Abc ] : <br>0000001f: xx<br>00000023: [ Abc ] : yo");
    EXPECT_FALSE(dir.Exists("b.htm"));
    EXPECT_FALSE(dir.Exists("update.log"));
    EXPECT_EQ(shell.calls,
              (Calls{"file: a.scr", "file: b.scr", "file: ", "busy: off", "phrases: changed", "page: " + Path("a.htm"),
                     "page: reload", "message: 3 names have changed in 1 file(s)."}));
    EXPECT_EQ(state.phrases.lines[3], "[00000023]  [ Abc ] : yo");
}

TEST_F(NameEditorTest, ASameLengthNameMovesNoAddress)
{
    Open("00 '[ Abcd] : hi' ff 01 0f 00 00 00 00 'xx' ff", 0);
    editor.SetName(AsBytes("Xyz"));
    editor.Apply();
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Xyz ] : hi' ff 01 0f 00 00 00 00 'xx' ff")));
}

TEST_F(NameEditorTest, AShiftJisTagTakesTheToolsOwnForm)
{
    Open("00 81 6d 83 41 81 6e 81 46 82 a0 ff", 0);
    editor.SetName(Hex("c0 e1"));
    editor.Apply();
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ ' c0 e1 '] : ' 82 a0 ff")));
}

TEST_F(NameEditorTest, TheSameTagChangesNothing)
{
    Open("00 '[ Ab] : hi' ff", 0);
    const std::string pageBefore = dir.ReadText("a.htm");
    editor.SetName(AsBytes("Ab"));
    shell.calls.clear();
    editor.Apply();
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : hi' ff")));
    EXPECT_EQ(dir.ReadText("a.htm"), pageBefore);
    EXPECT_EQ(shell.Messages(), Calls{"message: 0 names have changed in 0 file(s)."});
    EXPECT_EQ(shell.Only({"file"}), Calls{"file: "});
}

TEST_F(NameEditorTest, ANewTagThatBeginsWithTheOldRenamesEachPhraseOnce)
{
    Open("00 '[ Ab] : hi' ff 00 '[ Ab] : yo' ff", 0);
    // This name closes one tag and begins another, so the new tag still starts with the old one. A
    // rename that searched its own result again would find a second match there.
    editor.SetName(AsBytes("Ab] : [ Ab"));
    ASSERT_EQ(ToString(editor.newPrefix()), "[ Ab] : [ Ab] : ");
    editor.Apply();
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : [ Ab] : hi' ff 00 '[ Ab] : [ Ab] : yo' ff")));
    EXPECT_EQ(shell.Messages(), Calls{"message: 2 names have changed in 1 file(s)."});
}

TEST_F(NameEditorTest, CancelClosesWithoutAChange)
{
    Open("00 '[ Ab] : hi' ff", 0);
    editor.SetName(AsBytes("Xy"));
    editor.Cancel();
    EXPECT_FALSE(editor.fields().visible);
    // Opening again without choosing the script anew shows that Cancel leaves the editor ready for
    // use.
    ASSERT_TRUE(editor.Open(0));
    editor.Cancel();
    EXPECT_EQ(shell.Only({"busy"}), (Calls{"busy: on", "busy: off", "busy: on", "busy: off"}));
    EXPECT_EQ(Read("a.scr"), ToHex(Hex("00 '[ Ab] : hi' ff")));
}

}  // namespace
}  // namespace orvane
