/*
 * Runs CheckAllScripts over small directories and compares the complete list of shell calls, so an
 * extra or misplaced message fails as well. The command returns true when it found damage, and the
 * script chosen beforehand is still the one in the state afterwards.
 */
#include "shell/CheckAllScripts.h"

#include "EditFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace orvane {
namespace {

using test::Hex;
using Calls = std::vector<std::string>;

class CheckScriptsCommand : public test::EditFixture {};

TEST_F(CheckScriptsCommand, ReportsEachDamagedScriptInOrderThenTheVerdict)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    dir.Write("b.scr", Hex("08"));
    dir.Write("c.scr", Hex("00 ff 13 ff 00 00 00 00"));
    Choose("a.scr");
    EXPECT_TRUE(CheckAllScripts(state, shell));
    EXPECT_EQ(shell.calls, (Calls{"message: Error in file b.scr", "message: Error in file c.scr",
                                  "message: Error was found during the check!"}));
    EXPECT_EQ(state.script, Hex("00 41 41 ff"));
    EXPECT_EQ(dir.Read("b.scr"), Hex("08"));
}

TEST_F(CheckScriptsCommand, CountsEverySoundScript)
{
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "s%03d.scr", i);
        dir.Write(name, Hex("00 41 41 ff"));
    }
    EXPECT_FALSE(CheckAllScripts(state, shell));
    EXPECT_EQ(shell.calls, Calls{"message: 300 files checked. No errors!"});
}

TEST_F(CheckScriptsCommand, ShowsNothingWithoutScripts)
{
    EXPECT_FALSE(CheckAllScripts(state, shell));
    EXPECT_EQ(shell.calls, Calls{});
}

TEST_F(CheckScriptsCommand, AScriptThatCannotBeReadStopsTheRunWithoutAVerdict)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    // One byte over the buffer, 300004 + 1 = 300005, so b.scr fails to load instead of counting as
    // damaged. The damaged c.scr behind it would add a message if the run went on, so the single
    // expected call shows that it stops here.
    dir.Write("b.scr", Bytes(kBufferCapacity + 1, 0x22));
    dir.Write("c.scr", Hex("08"));
    Choose("a.scr");
    CheckAllScripts(state, shell);
    EXPECT_EQ(shell.calls, Calls{"error: " + Path("b.scr") +
                                 ": the file is 300005 bytes long; at most 300004 bytes fit the buffer"});
    EXPECT_EQ(state.script, Hex("00 41 41 ff"));
}

}  // namespace
}  // namespace orvane
