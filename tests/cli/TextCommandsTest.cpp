/*
 * Tests the fit command, which lays a text out for the page without needing a game folder. On
 * success it prints two lines, the stored bytes in hex and the text as the page shows it; replaced
 * characters are told on stderr. A text that cannot be shown gives status 1 and no stdout, and a
 * wrong number of arguments gives status 2.
 */
#include <gtest/gtest.h>

#include "CliRunner.h"

namespace orvane {
namespace {

using test::Quoted;
using test::RunCli;

// The bytes go in pairs. Я stands alone before a blank and is filled up with 20, the blank becomes
// the full-width 81 40, the comma takes its own blank along as 2c 20, and the question mark
// becomes 81 48.
TEST(FitCommand, PrintsTheStoredBytesAndThePageReading)
{
    const test::CliResult result = RunCli("fit " + Quoted("Я на вокзале, а ты где?"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "df 20 81 40 ed e0 81 40 e2 ee ea e7 e0 eb e5 20 2c 20 e0 20 81 40 f2 fb 81 40 e3 e4 e5 20 81 48\n"
              "Я　на　вокзале, а　ты　где？\n");
    EXPECT_EQ(result.err, "");
}

// A replacement is a notice and not a failure, so the status stays 0. Characters count from 1: «
// is the first, Д and а follow, » is the fourth.
TEST(FitCommand, TellsOfEachLookAlikeOnStderr)
{
    const test::CliResult result = RunCli("fit " + Quoted("«Да»"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "81 67 c4 e0 81 68\n“Да”\n");
    EXPECT_EQ(result.err,
              "orvane-cli: '«' (character 1) is shown as '“'\n"
              "orvane-cli: '»' (character 4) is shown as '”'\n");
}

// Both lines are still printed, each of them empty, so a caller can rely on two lines.
TEST(FitCommand, AnEmptyTextIsStoredAsNothing)
{
    const test::CliResult result = RunCli("fit ''");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "\n\n");
}

// The two letters before the Korean one could be stored, but no partial result is printed.
TEST(FitCommand, ExitsWith1AndTheReasonWhenTheTextCannotBeLaidOut)
{
    const test::CliResult result = RunCli("fit " + Quoted("ab한"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "orvane-cli: '한' (character 3) cannot be shown: the page has no way to show it: it is "
              "neither a Russian letter nor a character of code page 932\n");
}

TEST(FitCommand, TakesExactlyOneText)
{
    // Two unquoted words count as two texts; a text with blanks must arrive as one argument.
    for (const char* arguments : {"fit", "fit a b"}) {
        const test::CliResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        // rfind from position 0 compares the beginning alone, so more text may follow the first
        // line.
        EXPECT_EQ(result.err.rfind("orvane-cli: fit needs one TEXT\n", 0), 0u) << result.err;
    }
}

}  // namespace
}  // namespace orvane
