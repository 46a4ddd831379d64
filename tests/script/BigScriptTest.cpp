/*
 * Tries scripts at the edge of the buffer capacity, opened through the shell from a temporary
 * folder, and a script of very many runs handed straight to the listing, rendering and search
 * functions.
 */
#include "shell/ScriptView.h"
#include "render/PageWriter.h"
#include "script/PhraseList.h"
#include "script/Rewrite.h"

#include "Hex.h"
#include "RecordingShell.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::RecordingShell;
using test::TempDir;

TEST(BigScripts, AScriptOfExactlyTheBufferSizeOpensAndOneByteMoreIsRefused)
{
    TempDir dir;
    Bytes script(kBufferCapacity, 0x22);
    // The run 00 41 41 ff takes the last four bytes, so a count of one phrase shows that the
    // script was read to its very end.
    script[kBufferCapacity - 4] = 0x00;
    script[kBufferCapacity - 3] = 0x41;
    script[kBufferCapacity - 2] = 0x41;
    script[kBufferCapacity - 1] = 0xFF;
    dir.Write("full.scr", script);
    script.push_back(0x22);
    dir.Write("over.scr", script);

    AppState state;
    state.workDir = dir.path();
    RecordingShell shell;
    ChooseScript(state, shell, "full.scr");
    EXPECT_FALSE(shell.HasError());
    EXPECT_EQ(state.phrases.countLabel, "1 phrases");

    ChooseScript(state, shell, "over.scr");
    ASSERT_TRUE(shell.HasError());
    EXPECT_NE(shell.Only({"error"})[0].find("over.scr"), std::string::npos);
    // A refusal must not put the longer script in place of the open one.
    EXPECT_EQ(state.script.size(), kBufferCapacity);
    EXPECT_FALSE(dir.Exists("over.htm"));
}

TEST(BigScripts, AHundredThousandEmptyRunsAreListedAndRendered)
{
    Bytes script;
    for (int run = 0; run < 100000; ++run) script.insert(script.end(), {0x00, 0xFF});
    PhraseList list;
    AppendPhrases(script, list);
    EXPECT_EQ(list.lines.size(), 100000u);
    // An empty run still renders its 14 characters of tag and address.
    EXPECT_EQ(RenderPage(script, {}).size(), 100000u * 14);
    EXPECT_EQ(FindPhrase(script, ToBytes("AA")), std::nullopt);
}

}  // namespace
}  // namespace orvane
