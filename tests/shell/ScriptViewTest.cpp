/*
 * Tests what happens to the window's state when a script is chosen, listed again or found changed
 * on disk. The tests write small scripts as hex bytes into a temporary working directory, call the
 * function under test, and compare the buffer, the phrase list and the calls recorded by the
 * shell. Buffer, list and selected name are checked separately because some paths update one and
 * leave the others.
 */
#include "shell/ScriptView.h"

#include "GameDir.h"
#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;

using Calls = std::vector<std::string>;

// A working directory, its state and a shell that records what it is shown.
class ChoosingAScript : public ::testing::Test, protected test::GameDir {};

// The script holds "AA" at offset 0, a stray byte 22 at offset 4 and an empty run at offset 5,
// which still counts as a phrase. The name "a.b.scr" shows that just the last extension is cut
// off, with the dot kept, so the page becomes "a.b.htm".
TEST_F(ChoosingAScript, ListsItsPhrasesWritesTheMissingPageAndShowsIt)
{
    dir.Write("a.b.scr", Hex("00 41 41 ff 22 00 ff"));
    ChooseScript(state, shell, "a.b.scr");

    EXPECT_EQ(state.selectedScriptName, (dir / "a.b.scr").string());
    EXPECT_EQ(state.currentScriptName, (dir / "a.b.").string());
    EXPECT_EQ(state.phrases.lines, (std::vector<std::string>{"[00000000]  AA", "[00000005]  "}));
    EXPECT_EQ(state.phrases.countLabel, "2 phrases");
    EXPECT_TRUE(state.phrases.enabled);
    EXPECT_EQ(dir.ReadText("a.b.htm"), "<br>00000000: AA<br>00000005: ");
    EXPECT_EQ(shell.calls, (Calls{"phrases: changed", "page: " + (dir / "a.b.htm").string()}));
}

// A page already on disk is not rendered again, even when its content does not match the script.
TEST_F(ChoosingAScript, AnExistingPageIsShownUnchanged)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    dir.Write("a.htm", std::string("stale page"));
    ChooseScript(state, shell, "a.scr");
    EXPECT_EQ(dir.ReadText("a.htm"), "stale page");
    EXPECT_EQ(shell.calls.back(), "page: " + (dir / "a.htm").string());
}

TEST_F(ChoosingAScript, ChoosingTheSameScriptTwiceListsItAfresh)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    ChooseScript(state, shell, "a.scr");
    ChooseScript(state, shell, "a.scr");
    EXPECT_EQ(state.phrases.lines.size(), 1u);
}

// The file is one byte larger than the buffer. The selected name changes before the read fails, so
// afterwards it names big.scr while the buffer and the list still belong to a.scr.
TEST_F(ChoosingAScript, AFailedReadKeepsThePreviousListButShowsTheNewName)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    dir.Write("big.scr", Bytes(kBufferCapacity + 1, 0x22));
    ChooseScript(state, shell, "a.scr");
    shell.calls.clear();

    ChooseScript(state, shell, "big.scr");
    EXPECT_EQ(state.selectedScriptName, (dir / "big.scr").string());
    EXPECT_EQ(state.phrases.lines, (std::vector<std::string>{"[00000000]  AA"}));
    EXPECT_EQ(state.script, Hex("00 41 41 ff"));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_NE(shell.calls[0].find("big.scr"), std::string::npos);
}

// The first load chooses nothing and leaves the index at -1. After b.scr is chosen and rewritten,
// a reload keeps index 1 and reads the file again, so "CC" replaces "BB" in the list.
TEST_F(ChoosingAScript, ReloadingTheFileListChoosesTheSameIndexAgain)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    dir.Write("b.scr", Hex("00 42 42 ff"));
    ReloadFileList(state, shell);
    EXPECT_EQ(state.fileList.names, (std::vector<std::string>{"a.scr", "b.scr"}));
    EXPECT_EQ(state.fileList.index, -1);

    ChooseListedScript(state, shell, 1);
    dir.Write("b.scr", Hex("00 43 43 ff"));
    dir.Write("b.htm", std::string("old"));
    ReloadFileList(state, shell);
    EXPECT_EQ(state.fileList.index, 1);
    EXPECT_EQ(state.phrases.lines, (std::vector<std::string>{"[00000000]  CC"}));
}

TEST_F(ChoosingAScript, ReadingBackRestoresTheBufferOnly)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    ChooseScript(state, shell, "a.scr");
    // Stands for a buffer that no longer matches the file; the phrase list is left as it was.
    state.script = Hex("99");
    ReadBackSelectedScript(state, shell);
    EXPECT_EQ(state.script, Hex("00 41 41 ff"));
    EXPECT_EQ(state.phrases.lines.size(), 1u);
}

// Another process changed the script under the window: it is listed again
// with the page reloaded; an unchanged script is left as it is.
TEST_F(ChoosingAScript, AScriptChangedUnderTheWindowIsListedAgainAndAnUnchangedOneIsNot)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    ChooseScript(state, shell, "a.scr");
    shell.calls.clear();
    EXPECT_FALSE(ReloadScriptIfChanged(state, shell));
    EXPECT_EQ(shell.calls, Calls{});

    // The first run takes four bytes, 00 42 42 ff, so the second is listed at offset 4.
    dir.Write("a.scr", Hex("00 42 42 ff 00 43 43 ff"));
    EXPECT_TRUE(ReloadScriptIfChanged(state, shell));
    EXPECT_EQ(state.script, Hex("00 42 42 ff 00 43 43 ff"));
    EXPECT_EQ(state.phrases.lines, (std::vector<std::string>{"[00000000]  BB", "[00000004]  CC"}));
    EXPECT_EQ(shell.calls.back(), "page: reload");
}

}  // namespace
}  // namespace orvane
