// A pack run, "Unpack all mes" and the pages of all scripts, on several
// threads, write every byte of every file, and show every progress line,
// exactly as the same run on one thread.
#include "DemoGame.h"
#include "shell/Packing.h"
#include "shell/Pages.h"

#include "GameDir.h"
#include "TokenStream.h"
#include "pack/Lzss.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace orvane::test {
namespace {

using Command = void (*)(AppState&, Shell&);

struct RunResult {
    std::vector<std::string> calls;
    std::map<std::string, Bytes> files;  // every file of the folder after the run
};

// Copies `source` (its files) into a fresh game folder, runs `command` there
// with `jobs` threads and records what it showed and left.
RunResult RunWithJobs(const TempDir& source, Command command, std::size_t jobs)
{
    GameDir game;
    // The game's own files; the tool's folder (.orvane) is no part of it.
    for (const auto& entry : std::filesystem::directory_iterator(source.path())) {
        if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') continue;
        std::filesystem::copy_file(entry.path(), game.dir / entry.path().filename().string());
    }
    game.state.jobs = jobs;
    command(game.state, game.shell);
    RunResult result{game.shell.calls, {}};
    for (const std::string& name : game.Files()) result.files[name] = game.dir.Read(name);
    // The paths in error lines name the run's own folder.
    for (std::string& call : result.calls) {
        const std::string folder = game.dir.path().string();
        for (std::size_t at; (at = call.find(folder)) != std::string::npos;) call.replace(at, folder.size(), "DIR");
    }
    return result;
}

void ExpectSameAsOneThread(const TempDir& source, Command command, const std::string& what)
{
    const RunResult serial = RunWithJobs(source, command, 1);
    for (const std::size_t jobs : {2u, 5u, 64u}) {
        const RunResult parallel = RunWithJobs(source, command, jobs);
        EXPECT_EQ(parallel.calls, serial.calls) << what << ", " << jobs << " jobs";
        ASSERT_EQ(parallel.files.size(), serial.files.size()) << what << ", " << jobs << " jobs";
        for (const auto& [name, bytes] : serial.files) {
            EXPECT_EQ(parallel.files.at(name), bytes) << what << ", " << jobs << " jobs: " << name;
        }
    }
}

const std::pair<const char*, Command> kRuns[] = {
    {"All Unpacked (fast direct)", PackAllFastDirect},
    {"All Unpacked (fast)", PackAllFast},
    {"All Packed (small direct)", PackAllSmallDirect},
    {"All Packed (small)", PackAllSmall},
};

TEST(PackRunJobs, EveryRunOfAGeneratedGameWritesWhatOneThreadWrites)
{
    for (const std::size_t count : {1u, 6u, 40u}) {
        GameDir game;
        game.WriteScripts(count);
        for (const auto& [caption, command] : kRuns) {
            ExpectSameAsOneThread(game.dir, command, std::string(caption) + ", " + std::to_string(count) + " scripts");
        }
        PackAllSmall(game.state, game.shell);
        for (const std::string& scr : game.FilesEndingIn(".scr")) std::filesystem::remove(game.dir / scr);
        ExpectSameAsOneThread(game.dir, GenerateArchive, "Generate, " + std::to_string(count) + " files");
    }
}

TEST(PackRunJobs, TheDemoGamePacksToTheSameFilesOnAnyNumberOfThreads)
{
    TempDir game;
    demo::WriteDemoGame(game.path());
    for (const auto& entry : std::filesystem::directory_iterator(game.path())) {
        if (entry.is_regular_file() && entry.path().extension() != ".scr") std::filesystem::remove(entry.path());
    }
    ExpectSameAsOneThread(game, PackAllSmall, "demo game");
}

TEST(PackRunJobs, AFileThatCannotBePackedEndsTheRunInItsTurn)
{
    // The fourth of eight scripts is larger than the buffer: the step line
    // names it and its error is the last line, however far the other threads
    // have gone; a run that fails writes nothing at all.
    GameDir game;
    const std::vector<std::string> names = game.WriteScripts(8);
    game.dir.Write(names[3], Bytes(kBufferCapacity + 1, 0x41));
    const std::string oldArchive = "old archive";
    game.dir.Write("message.arc", oldArchive);
    ExpectSameAsOneThread(game.dir, PackAllSmall, "too large");
    const RunResult result = RunWithJobs(game.dir, PackAllSmall, 4);
    EXPECT_EQ(result.calls.back().rfind("error: DIR/s003.scr", 0), 0u) << result.calls.back();
    EXPECT_EQ(result.calls[result.calls.size() - 2], "step: Packing s003.scr");
    EXPECT_FALSE(result.files.count("s002.mes"));
    EXPECT_FALSE(result.files.count("s003.mes"));
    EXPECT_FALSE(result.files.count("s004.mes"));
    EXPECT_EQ(result.files.at("message.arc"), Bytes(oldArchive.begin(), oldArchive.end()));
}

void WritePagesOfAllScripts(AppState& state, Shell& shell)
{
    WriteAllPages(state, shell);
}

// A folder of compressed scripts only, packed in small mode from `count`
// generated scripts.
void WriteCompressedGame(GameDir& game, std::size_t count)
{
    game.WriteScripts(count);
    PackAllSmall(game.state, game.shell);
    for (const std::string& scr : game.FilesEndingIn(".scr")) std::filesystem::remove(game.dir / scr);
}

TEST(PackRunJobs, UnpackingAndPagesOfAGeneratedGameWriteWhatOneThreadWrites)
{
    for (const std::size_t count : {1u, 6u, 40u}) {
        GameDir game;
        WriteCompressedGame(game, count);
        ExpectSameAsOneThread(game.dir, UnpackAllMesFiles, "Unpack all mes, " + std::to_string(count) + " files");
        UnpackAllMesFiles(game.state, game.shell);
        ExpectSameAsOneThread(game.dir, WritePagesOfAllScripts, "pages, " + std::to_string(count) + " scripts");
    }
}

TEST(PackRunJobs, TheDemoGameUnpacksToTheSameFilesOnAnyNumberOfThreads)
{
    TempDir game;
    demo::WriteDemoGame(game.path());
    for (const auto& entry : std::filesystem::directory_iterator(game.path())) {
        if (entry.is_regular_file() && entry.path().extension() != ".mes") std::filesystem::remove(entry.path());
    }
    ExpectSameAsOneThread(game, UnpackAllMesFiles, "demo game");
}

TEST(PackRunJobs, AFileThatCannotBeUnpackedEndsTheRunInItsTurn)
{
    // The fourth of eight compressed scripts decodes past the buffer: one
    // literal, then matches of 17 bytes from one byte back. The step line
    // names it and its error is the last line; nothing is written.
    GameDir game;
    WriteCompressedGame(game, 8);
    std::vector<Token> tokens = {Token::Literal(0x00)};
    tokens.insert(tokens.end(), kBufferCapacity / kMaxMatch + 1, Token::Copy(1, kMaxMatch));
    const Bytes tooLong = WriteTokens(tokens);
    game.dir.Write("s003.mes", tooLong);
    ExpectSameAsOneThread(game.dir, UnpackAllMesFiles, "too long");
    const RunResult result = RunWithJobs(game.dir, UnpackAllMesFiles, 4);
    EXPECT_EQ(result.calls.back().rfind("error: DIR/s003.mes", 0), 0u) << result.calls.back();
    EXPECT_EQ(result.calls[result.calls.size() - 2], "step: Making s003.mes");
    EXPECT_FALSE(result.files.count("s000.scr"));
}

}  // namespace
}  // namespace orvane::test
