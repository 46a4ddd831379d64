/*
 * Tests the commands that list a script's phrases and write its HTML page, and the errors shared
 * by the script commands. Scripts are written byte by byte into a temporary folder, so addresses
 * and page contents can be worked out by hand and compared exactly. The tests also fix the
 * division of output: listings go to stdout, progress and errors to stderr. Status 2 stands for
 * wrong usage and 3 for a command that could not do its work.
 */
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "Hex.h"
#include "TempDir.h"

namespace orvane {
namespace {

using test::Hex;
using test::Quoted;
using test::RunCli;
using test::TempDir;

class PageCommands : public ::testing::Test {
protected:
    test::CliResult Run(const std::string& arguments)
    {
        return RunCli("-C " + Quoted(dir.path().string()) + " " + arguments);
    }

    TempDir dir;
};

TEST_F(PageCommands, ListPrintsTheRawPhraseLinesAndTheCountAndWritesTheMissingPage)
{
    // The FF at 4 still belongs to the phrase, as the Windows-1251 letter я, and the one at 5 ends
    // it. The image starts at 6, and after its 11 bytes an empty phrase stands at 0x11.
    dir.Write("a01.scr", Hex("00 82 a0 c4 ff ff 23 00 'bg1.bmp' ff ff 00 ff"));
    const test::CliResult result = Run("list a01.scr");
    EXPECT_EQ(result.status, 0) << result.err;
    // The image is not a phrase and is left out, but the empty run is listed and counted, which
    // makes two.
    EXPECT_EQ(result.out, std::string("[00000000]  \x82\xa0\xc4\xff\n[00000011]  \n2 phrases\n"));
    // The page turns the single-byte letters into the two-byte Cyrillic of code page 932: C4
    // becomes 84 44 and FF becomes 84 91.
    EXPECT_EQ(dir.ReadText("a01.htm"),
              std::string("<br>00000000: \x82\xa0\x84\x44\x84\x91<br>00000006: <img src=bg1.jpg ><br>00000011: "));
}

// An existing page is replaced, shown by the "old" that has to vanish. Options come from rv.ini,
// and those on the command line win for that one run.
TEST_F(PageCommands, PageAlwaysRewritesWithTheOptionsOfTheSettingsFileOrTheCommandLine)
{
    // The image command takes 11 bytes, so the jump to b.scr starts at 0x0b, the address in the
    // second page.
    dir.Write("a.scr", Hex("23 00 'bg1.bmp' ff ff 03 00 'b.scr' ff 00"));
    dir.Write("a.htm", std::string("old"));
    // The last line, 100, comes back as the image height in the first page.
    dir.Write("rv.ini", std::string("635\r\n460\r\n210\r\n2\r\n3\r\n100\r\n"));

    EXPECT_EQ(Run("page a.scr").status, 0);
    EXPECT_EQ(dir.ReadText("a.htm"), "<br>00000000: <img src=bg1.gif  height=100>");

    // With this choice of anchors the page holds the jump and no longer the image.
    EXPECT_EQ(Run("page --anchors 3 --ext png --height 0 a.scr").status, 0);
    EXPECT_EQ(dir.ReadText("a.htm"), "<br>0000000b: Goto <a href=b.htm>b.scr</a>");
    // Options given on the command line are not saved: the settings file keeps its bytes.
    EXPECT_EQ(dir.ReadText("rv.ini"), "635\r\n460\r\n210\r\n2\r\n3\r\n100\r\n");
}

TEST_F(PageCommands, PagesWritesEveryPageAndReportsOnStderr)
{
    dir.Write("a.scr", Hex("00 41 41 ff"));
    dir.Write("b.scr", Hex("00 42 42 ff"));
    const test::CliResult result = Run("pages --ext 4");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Please Wait!\nMaking a.htm\nMaking b.htm\nDone!\n");
    EXPECT_EQ(dir.ReadText("b.htm"), "<br>00000000: BB");
}

// Nothing done because nothing was found is a failure: exit status 3, and
// the command's own text (or a plain one) on stderr.
TEST_F(PageCommands, CommandsWithNothingToWorkOnFailAndSaySoOnStderr)
{
    // Two commands name the folder in their message, so the text has to be put together from the
    // temporary path.
    const std::string none = dir.path().string() + ": no ";
    const struct {
        const char* command;
        std::string err;
    } cases[] = {
        {"pages", "orvane-cli: *.scr not found! Can not ctreate HTM!\n"},
        {"pack --small --arc", "orvane-cli: *.scr not found! Can not proceed with instruction!\n"},
        {"pack --fast --mes --arc", "orvane-cli: *.scr not found! Can not proceed with instruction!\n"},
        {"generate", "orvane-cli: *.scr not found! Can not proceed with instruction!\n"},
        {"check", "orvane-cli: " + none + "*.scr file here, nothing to do\n"},
        {"unpack", "orvane-cli: " + none + "*.mes file here, nothing to do\n"},
    };
    for (const auto& c : cases) {
        const test::CliResult result = Run(c.command);
        EXPECT_EQ(result.status, 3) << c.command;
        EXPECT_EQ(result.out, "") << c.command;
        EXPECT_EQ(result.err, c.err) << c.command;
    }
    // Scripts but no compressed script: generate has nothing to build from.
    dir.Write("a.scr", Bytes{0x00, 0x41, 0x41, 0xFF});
    // Status 3 although a script is there, since generate reads .mes files and not .scr.
    const test::CliResult generate = Run("generate");
    EXPECT_EQ(generate.status, 3);
    EXPECT_NE(generate.err.find("no *.mes file here"), std::string::npos) << generate.err;
    // A failed generate must not leave an archive, not even an empty one.
    EXPECT_FALSE(dir.Exists("message.arc"));
}

TEST_F(PageCommands, ErrorsAndUsage)
{
    dir.Write("big.scr", Bytes(300005, 0x22));
    // These are the bytes of a plain script under a .mes name, so the refusals below go by the
    // name and not by the contents.
    dir.Write("a01.mes", Bytes{0x00, 0x41, 0x41, 0xFF});
    const struct {
        const char* arguments;
        int status;
        const char* inErr;
    } cases[] = {
        {"list missing.scr", 3, "missing.scr"},
        {"list big.scr", 3, "big.scr"},
        {"page big.scr", 3, "big.scr"},
        {"list", 2, "usage"},
        {"list ../a.scr", 2, "usage"},
        // Script commands take compiled scripts only: a compressed one is refused, not listed.
        {"list a01.mes", 2, "not a compiled script"},
        {"page a01.mes", 2, "not a compiled script"},
        {"replace a01.mes 1 --text x", 2, "not a compiled script"},
        {"rename a01.mes 1 --name x", 2, "not a compiled script"},
        {"pack --fast a01.mes", 2, "not a compiled script"},
        {"page --anchors 5 a.scr", 2, "--anchors"},
        {"frobnicate", 2, "unknown command"},
    };
    for (const auto& c : cases) {
        const test::CliResult result = Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments;
        // Looks for a part of the message, because some texts carry more, such as the path of the
        // temporary folder.
        EXPECT_NE(result.err.find(c.inErr), std::string::npos) << c.arguments << ": " << result.err;
    }
    // The failed page command must not leave a page for the script it refused.
    EXPECT_FALSE(dir.Exists("big.htm"));
    // Calls RunCli directly, since Run would put its own -C in front. A folder that does not exist
    // is status 3, not wrong usage.
    EXPECT_EQ(RunCli("-C /nonexistent-orvane list a.scr").status, 3);
}

}  // namespace
}  // namespace orvane
