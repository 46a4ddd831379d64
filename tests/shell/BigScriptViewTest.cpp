/*
 * Opens two scripts through ChooseScript, one that fills the buffer to its last byte and one a
 * byte longer, and checks that the second is refused while the first stays loaded.
 */
#include "shell/ScriptView.h"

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
    // The last four bytes form the only run, 00 41 41 FF, so a count of one phrase shows that the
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
    EXPECT_EQ(state.script.size(), kBufferCapacity);
    EXPECT_FALSE(dir.Exists("over.htm"));
}

}  // namespace
}  // namespace orvane
