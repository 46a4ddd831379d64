/*
 * Runs orvane-cli with requests for help, for the version and with faulty command lines, and
 * checks exit status, stdout and stderr together. Help that was asked for goes to stdout with
 * status 0, a usage error goes to stderr with status 2, and output that cannot be written gives
 * status 3. Several tests take their command names from ListedCommands, which reads them out of
 * the --help text, so a newly listed command is covered without a change here. Tests that run a
 * command in a folder give it an empty temporary one through -C.
 */
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "HelpListing.h"

#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::ListedCommands;
using test::RunCli;

// With a start position of 0, rfind can match only at index 0, so the rest of a long text is not
// searched.
bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

TEST(Help, EveryWayOfAskingForTheOverviewPrintsItOnStdoutAndSucceeds)
{
    const test::CliResult reference = RunCli("--help");
    // The loop below compares with this output, so a failed reference run ends the test here.
    ASSERT_EQ(reference.status, 0);
    EXPECT_EQ(reference.err, "");
    EXPECT_TRUE(StartsWith(reference.out, "usage: orvane-cli [-C DIR] COMMAND [ARGUMENTS]\n")) << reference.out;
    EXPECT_NE(reference.out.find("\nExit status:\n"), std::string::npos);
    // Help needs no folder, so a -C that names none does not stand in its way.
    for (const char* arguments : {"-h", "help", "-C /nonexistent-orvane --help", "--help extra words"}) {
        // Words after --help are ignored, whereas "help list page" is a usage error, as a later
        // test shows.
        const test::CliResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 0) << arguments;
        EXPECT_EQ(result.out, reference.out) << arguments;
        EXPECT_EQ(result.err, "") << arguments;
    }
}

TEST(Help, TheOverviewListsEveryCommandOfTheToolInItsOrder)
{
    const std::vector<std::string> expected = {"list",     "page",  "pages",   "extract", "unpack", "pack",
                                               "generate", "check", "replace", "rename",  "replay"};
    const std::vector<std::string> listed = ListedCommands();
    // Commands added later follow these.
    ASSERT_GE(listed.size(), expected.size());
    // Compares the first 11 names only. The size check has to come first, because begin() + 11 is
    // undefined on a shorter list.
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + expected.size()), expected);
}

TEST(Help, EveryListedCommandHasAHelpPageOfItsOwn)
{
    for (const std::string& name : ListedCommands()) {
        const test::CliResult page = RunCli("help " + name);
        EXPECT_EQ(page.status, 0) << name;
        EXPECT_EQ(page.err, "") << name;
        EXPECT_TRUE(StartsWith(page.out, "usage: orvane-cli [-C DIR] " + name)) << page.out;
        // A usage line, a blank line and at least one line of description:
        // a command registered without a text in the help table has only the
        // usage line.
        EXPECT_NE(page.out.find("\n\n"), std::string::npos) << name << " has no description";
        EXPECT_EQ(RunCli(name + " --help").out, page.out) << name;
        // The description fits a terminal of 80 columns; only the usage line may be longer.
        std::istringstream lines(page.out.substr(page.out.find('\n') + 1));
        // The size is in bytes, so a character outside ASCII counts more than once towards the 78.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 78u) << name << ": " << line;
    }
}

TEST(Help, ThePagesOfCommandsWithPageOptionsExplainThem)
{
    for (const char* name : {"list", "page", "pages"}) {
        const std::string page = RunCli(std::string("help ") + name).out;
        // The line break at the end of the pattern requires these three options to close their
        // line, in this order.
        EXPECT_NE(page.find("[--anchors 1..4] [--ext 1..4|jpg|png|gif|bmp] [--height TEXT]\n"), std::string::npos)
            << name;
        EXPECT_NE(page.find("\n  --anchors 1..4    1 nothing, 2 no links, 3 no pictures, 4 everything\n"),
                  std::string::npos)
            << name;
    }
    EXPECT_EQ(RunCli("help check").out.find("--anchors"), std::string::npos);
}

TEST(Help, VersionPrintsTheProjectVersionAndTheLicense)
{
    const test::CliResult result = RunCli("--version");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(StartsWith(result.out, std::string("orvane-cli ") + ORVANE_VERSION + "\n")) << result.out;
    EXPECT_NE(result.out.find("GPL-3.0-or-later"), std::string::npos);
}

TEST(Help, UsageErrorsGoToStderrWithExitStatus2)
{
    const struct {
        const char* arguments;
        const char* errStart;
    } cases[] = {
        {"", "usage: orvane-cli [-C DIR] COMMAND [ARGUMENTS]\n"},
        {"frobnicate", "orvane-cli: unknown command 'frobnicate'\nusage: orvane-cli [-C DIR] COMMAND"},
        {"help frobnicate", "orvane-cli: unknown command 'frobnicate'\nusage: orvane-cli [-C DIR] COMMAND"},
        {"help list page", "orvane-cli: help takes at most one command name\nusage:"},
        {"-C", "orvane-cli: -C needs a directory\nusage:"},
    };
    for (const auto& c : cases) {
        const test::CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
        EXPECT_TRUE(StartsWith(result.err, c.errStart)) << c.arguments << ": " << result.err;
    }
}

TEST(Help, TheUsageOfAnUnknownCommandListsEveryCommand)
{
    const test::CliResult result = RunCli("frobnicate");
    for (const std::string& name : ListedCommands()) {
        // The line break and two blanks tie the name to the start of a list line; the same word
        // inside a summary does not count.
        EXPECT_NE(result.err.find("\n  " + name), std::string::npos) << name;
    }
}

TEST(Help, AUsageErrorInACommandShowsThatCommandsUsage)
{
    const test::TempDir dir;
    const test::CliResult result = RunCli("-C " + test::Quoted(dir.path().string()) + " check now");
    EXPECT_EQ(result.status, 2);
    // Compares stderr whole, so a message about the empty folder would fail this too.
    EXPECT_EQ(result.err,
              "orvane-cli: check takes no arguments\n"
              "usage: orvane-cli [-C DIR] check\n"
              "'orvane-cli help check' tells more.\n");
}

// Each option a usage line shows is one the command's words are split by: the
// usage and the options come from the same row, and a row whose list of
// options lacks one of its usage would refuse it as unknown.
TEST(Help, EveryOptionOfAUsageLineIsTakenByItsCommand)
{
    const test::TempDir dir;
    for (const std::string& name : ListedCommands()) {
        const std::string page = RunCli("help " + name).out;
        const std::string usage = page.substr(0, page.find('\n'));
        for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
            // For "[--anchors 1..4]" the end is the blank after the name, giving "--anchors". An
            // option that ends the line has no such character; end is then npos, and substr stops
            // at the end of the text.
            const std::size_t end = usage.find_first_of(" ]|)", at);
            const std::string option = usage.substr(at, end - at);
            // The "1" serves options that need a value. Other errors may follow from it or from
            // the empty folder, so the status is not checked.
            const test::CliResult result =
                RunCli("-C " + test::Quoted(dir.path().string()) + " " + name + " " + option + " 1");
            EXPECT_EQ(result.err.find("unknown option"), std::string::npos)
                << name << " " << option << ": " << result.err;
        }
    }
}

TEST(Help, HelpThatCannotBeWrittenIsAnOutputError)
{
    for (const char* arguments : {"--help", "help pack", "--version"}) {
        // Writes to /dev/full fail as if the disk were full. Only stdout is redirected, so the
        // message still arrives on stderr.
        const test::CliResult result = RunCli(std::string(arguments) + " >/dev/full");
        EXPECT_EQ(result.status, 3) << arguments;
        EXPECT_EQ(result.err, "orvane-cli: cannot write to stdout\n") << arguments;
    }
}

}  // namespace
}  // namespace orvane
