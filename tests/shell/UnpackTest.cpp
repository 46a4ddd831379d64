/*
 * Runs the two unpack commands, one for all ".mes" files and one for a chosen file, and compares
 * the files, the application state and the recorded shell calls with what is expected. Packed
 * input comes from Pack and generated scripts, or is written token by token where it must decode
 * past the buffer. No state is shared, since each test builds its own GameDir. Where a call
 * sequence is compared whole, an added, missing or moved call fails the test.
 */
#include "shell/Packing.h"

#include "pack/Coder.h"
#include "render/PageWriter.h"

#include "GameDir.h"
#include "TestData.h"
#include "TokenStream.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

// Writes "<name>.mes" files packed in small mode from scripts.
std::vector<Bytes> WriteMesFiles(GameDir& game, const std::vector<std::string>& names)
{
    std::vector<Bytes> scripts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        scripts.push_back(GameDir::Script(static_cast<unsigned>(i) + 10));
        game.dir.Write(names[i] + ".mes", Pack(scripts.back(), PackMode::Small));
    }
    return scripts;
}

// A stream of 300,005 bytes: one literal and matches of 17.
Bytes TooLongStream()
{
    // The first literal and the matches give 1 + 17,647 * 17 = 300,000 bytes, and the five
    // literals at the end make it 300,005. The buffer holds 300,004, so just the last byte goes
    // past its end.
    std::vector<Token> tokens = {Token::Literal(7)};
    tokens.insert(tokens.end(), 17647, Token::Copy(1, 17));
    tokens.insert(tokens.end(), 5, Token::Literal(8));
    return WriteTokens(tokens);
}

TEST(UnpackAllMes, UnpacksEveryMesFileThenWritesAllPagesAndReloadsTheList)
{
    GameDir game;
    const std::vector<Bytes> scripts = WriteMesFiles(game, {"a", "b"});
    game.dir.Write("b.scr", Bytes{9, 9, 9});      // replaced
    game.dir.Write("c.scr", GameDir::Script(3));  // no ".mes": only its page
    game.state.fileList.names = {"a.scr", "b.scr", "c.scr"};
    // Index 1 is b.scr, whose old bytes are replaced, so choosing it again at the end has to load
    // the new bytes and not the three written above.
    game.state.fileList.index = 1;
    UnpackAllMesFiles(game.state, game.shell);
    EXPECT_EQ(game.dir.Read("a.scr"), scripts[0]);
    EXPECT_EQ(game.dir.Read("b.scr"), scripts[1]);
    for (const char* page : {"a.htm", "b.htm", "c.htm"}) EXPECT_TRUE(game.dir.Exists(page)) << page;
    const std::vector<std::string> expected = {
        "busy: on", "progress: shown", "status: Please Wait!", "step: Making a.mes", "step: Making b.mes",
        "step: ", "status: Done!",
        // the batch pages
        "status: Please Wait!", "busy: on", "progress: shown", "step: Making a.htm", "step: Making b.htm",
        "step: Making c.htm", "step: ", "status: Done!", "progress: ok", "progress: ok",
        // the file list again, and the chosen entry chosen again
        "files: changed", "phrases: changed", "page: " + (game.dir / "b.htm").string()};
    EXPECT_EQ(game.shell.calls, expected);
    EXPECT_EQ(game.state.selectedScriptName, (game.dir / "b.scr").string());
    EXPECT_EQ(game.state.script, scripts[1]);
}

TEST(UnpackAllMes, DoesNothingWithoutMesFiles)
{
    GameDir game;
    game.WriteScripts(2);
    UnpackAllMesFiles(game.state, game.shell);
    EXPECT_TRUE(game.shell.calls.empty());
    EXPECT_EQ(game.Files(), (std::vector<std::string>{"s000.scr", "s001.scr"}));
}

// a.mes decodes, b.mes fails and no step for c.mes follows. Scripts have to be held back until all
// streams have been decoded, or a.scr would be found on disk.
TEST(UnpackAllMes, StopsAtAStreamThatDecodesPastTheBufferAndWritesNoScriptAtAll)
{
    GameDir game;
    WriteMesFiles(game, {"a", "c"});
    game.dir.Write("b.mes", TooLongStream());
    UnpackAllMesFiles(game.state, game.shell);
    const std::vector<std::string> expected = {
        "busy: on",
        "progress: shown",
        "status: Please Wait!",
        "step: Making a.mes",
        "step: Making b.mes",
        "error: " + (game.dir / "b.mes").string() +
            ": decoded, the script would be longer than 300004 bytes, more than the buffer holds"};
    EXPECT_EQ(game.shell.calls, expected);
    EXPECT_EQ(game.Files(), (std::vector<std::string>{"a.mes", "b.mes", "c.mes"}));  // a.scr dropped with the run
}

// Damaged input is no error: the decoder yields what it can, which is nothing for the first two
// files and two bytes for the cut one. For the noise just the page is checked, as its decoded
// bytes are not known beforehand.
TEST(UnpackAllMes, UnpacksTinyAndDamagedFilesAsTheyDecode)
{
    GameDir game;
    game.dir.Write("empty.mes", Bytes{});
    game.dir.Write("one.mes", Bytes{0xa0});
    game.dir.Write("cut.mes", FromHex("a0 d0 68"));  // fast-mode stream cut short
    game.dir.Write("noise.mes", RandomBytes(3000, 256, 11));
    UnpackAllMesFiles(game.state, game.shell);
    EXPECT_EQ(game.shell.errorCount, 0);
    EXPECT_TRUE(game.dir.Read("empty.scr").empty());
    EXPECT_TRUE(game.dir.Read("one.scr").empty());
    EXPECT_EQ(Hex(game.dir.Read("cut.scr")), "41 41");
    EXPECT_TRUE(game.dir.Exists("noise.htm"));
}

TEST(UnpackAllMes, RefusesAMesFileLargerThanTheBuffer)
{
    GameDir game;
    // One byte over the capacity is the smallest size that has to be refused, so a limit that is
    // off by one shows here.
    game.dir.Write("big.mes", Bytes(kBufferCapacity + 1, 0xff));
    UnpackAllMesFiles(game.state, game.shell);
    EXPECT_EQ(game.shell.errorCount, 1);
    EXPECT_FALSE(game.dir.Exists("big.scr"));
}

TEST(UnpackAllMes, ThenAllPackedSmallGivesStreamsOfTheSameScripts)
{
    GameDir game;
    // The commands feed each other through the directory: the first run makes the scripts, packing
    // turns them into streams again, and the last run has to bring back the bytes kept here from
    // the start.
    const std::vector<Bytes> scripts = WriteMesFiles(game, {"a", "b", "c"});
    UnpackAllMesFiles(game.state, game.shell);
    PackAllSmall(game.state, game.shell);
    UnpackAllMesFiles(game.state, game.shell);
    EXPECT_EQ(game.shell.errorCount, 0);
    EXPECT_EQ(game.dir.Read("a.scr"), scripts[0]);
    EXPECT_EQ(game.dir.Read("c.scr"), scripts[2]);
}

TEST(UnpackMes, UnpacksTheChosenFileWritesItsPageAndSaysDone)
{
    GameDir game;
    const std::vector<Bytes> scripts = WriteMesFiles(game, {"a", "b"});
    // The file passed below, not this index, has to decide what is unpacked and shown: b.scr and
    // b.htm appear, and a.scr does not.
    game.state.fileList.index = 0;
    UnpackMesFile(game.state, game.shell, game.dir / "b.mes");
    EXPECT_EQ(game.dir.Read("b.scr"), scripts[1]);
    EXPECT_FALSE(game.dir.Exists("a.scr"));
    EXPECT_EQ(game.dir.Read("b.htm"), RenderPage(scripts[1], game.state.pageOptions));
    const std::vector<std::string> expected = {"files: changed", "phrases: changed",
                                               "page: " + (game.dir / "b.htm").string(), "message: Done!",
                                               "page: reload"};
    EXPECT_EQ(game.shell.calls, expected);
}

// A file chosen in another folder stands for the working directory's file of
// its bare name: nothing is read from outside the folder it is decoded into.
TEST(UnpackMes, AFileChosenOutsideUnpacksTheWorkingDirectorysFileOfItsName)
{
    GameDir game;
    TempDir elsewhere;
    // Seeds 5 and 6 give different bytes, so the comparison of x.scr tells which of the two files
    // was read.
    const Bytes script = GameDir::Script(6);
    elsewhere.Write("x.mes", Pack(GameDir::Script(5), PackMode::Small));
    game.dir.Write("x.mes", Pack(script, PackMode::Small));  // a different file of the same name
    UnpackMesFile(game.state, game.shell, elsewhere / "x.mes");
    EXPECT_EQ(game.dir.Read("x.scr"), script);
    EXPECT_TRUE(game.dir.Exists("x.htm"));
    EXPECT_FALSE(elsewhere.Exists("x.scr"));
    EXPECT_FALSE(elsewhere.Exists("x.htm"));
    EXPECT_EQ(game.shell.Messages(), std::vector<std::string>{"message: Done!"});
}

TEST(UnpackMes, DoesNothingWhenCancelledAndReportsAMissingFile)
{
    GameDir game;
    // An empty path means a cancelled choice and has to return before anything is recorded. The
    // list compared after the next call therefore holds that call's error alone.
    UnpackMesFile(game.state, game.shell, {});
    EXPECT_TRUE(game.shell.calls.empty());
    UnpackMesFile(game.state, game.shell, game.dir / "gone.mes");
    EXPECT_EQ(game.shell.calls,
              std::vector<std::string>{"error: " + (game.dir / "gone.mes").string() + ": No such file or directory"});
    game.dir.Write("b.mes", TooLongStream());
    UnpackMesFile(game.state, game.shell, game.dir / "b.mes");
    EXPECT_EQ(game.shell.errorCount, 2);
    EXPECT_FALSE(game.dir.Exists("b.scr"));
    EXPECT_FALSE(game.dir.Exists("b.htm"));
}

}  // namespace
}  // namespace orvane::test
