/*
 * Checks that the batch page writer makes an .htm page for each *.scr of the working directory,
 * all of them or none, and that the selected script is back in the buffer afterwards. Each test
 * fills the directory and the state, calls WriteAllPages or WritePagesWith, then compares the
 * shell's recorded calls, the files on disk and the state. The order of those calls is part of
 * what is checked.
 */
#include "shell/Pages.h"

#include "GameDir.h"
#include "Hex.h"
#include "shell/ScriptView.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;

using Calls = std::vector<std::string>;

// A working directory, its state and a shell that records what it is shown.
class BatchPages : public ::testing::Test, protected test::GameDir {};

TEST_F(BatchPages, WritesEveryPageInTheProgressWindowAndReadsTheSelectedScriptBack)
{
    dir.Write("b.scr", Hex("00 42 42 ff"));
    // Only the last extension is replaced, so a.x.scr gives a.x.htm. The first run takes four
    // bytes, which puts the image at 00000004.
    dir.Write("a.x.scr", Hex("00 41 41 ff 23 00 'p1.bmp' ff ff"));
    dir.Write("a.x.htm", std::string("old page"));
    dir.Write("notes.txt", std::string("not a script"));
    state.selectedScriptName = FullName(state, "b.scr");
    state.script = Hex("99");
    state.pageOptions = {4, 2, "0"};

    WriteAllPages(state, shell);

    EXPECT_EQ(shell.calls, (Calls{"status: Please Wait!", "busy: on", "progress: shown", "step: Making a.x.htm",
                                  "step: Making b.htm", "step: ", "status: Done!", "progress: ok"}));
    EXPECT_EQ(dir.ReadText("a.x.htm"), "<br>00000000: AA<br>00000004: <img src=p1.png>");
    EXPECT_EQ(dir.ReadText("b.htm"), "<br>00000000: BB");
    EXPECT_EQ(state.script, Hex("00 42 42 ff"));
}

TEST_F(BatchPages, WithoutScriptsSaysSoAndShowsNoProgressWindow)
{
    dir.Write("a.mes", Hex("00"));
    WriteAllPages(state, shell);
    EXPECT_EQ(shell.calls, (Calls{"message: *.scr not found! Can not ctreate HTM!"}));
}

TEST_F(BatchPages, AChoiceOfOptionsIsStoredEvenWhenThereIsNoScript)
{
    state.pageOptions = {4, 3, "0"};
    // std::nullopt keeps the second value, so {4, 3} becomes {3, 3}. Each call also reports the
    // missing scripts, hence two messages at the end.
    WritePagesWith(state, shell, {3, std::nullopt});  // "No <img>"
    EXPECT_EQ(state.pageOptions, (PageOptions{3, 3, "0"}));
    WritePagesWith(state, shell, {2, 2});  // "No <a> (features png)"
    EXPECT_EQ(state.pageOptions, (PageOptions{2, 2, "0"}));
    EXPECT_EQ(shell.Messages().size(), 2u);
}

TEST_F(BatchPages, StopsAtAScriptTooLargeForTheBufferAndWritesNoPageOfTheBatch)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    dir.Write("b.scr", Bytes(kBufferCapacity + 1, 0x22));
    dir.Write("c.scr", Hex("00 43 43 ff"));
    dir.Write("c.htm", std::string("old"));
    state.selectedScriptName = FullName(state, "a.scr");

    WriteAllPages(state, shell);

    const Calls calls = shell.calls;
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3], "step: Making a.htm");
    // The size is refused before a step line for b.scr is shown, so the error is the fifth call.
    EXPECT_NE(calls[4].find("error: "), std::string::npos);
    EXPECT_NE(calls[4].find("b.scr"), std::string::npos);
    EXPECT_FALSE(dir.Exists("a.htm"));  // staged, and dropped with the batch
    EXPECT_FALSE(dir.Exists("b.htm"));
    EXPECT_EQ(dir.ReadText("c.htm"), "old");
    EXPECT_EQ(state.script, Hex("00 41 41 ff"));
}

}  // namespace
}  // namespace orvane
