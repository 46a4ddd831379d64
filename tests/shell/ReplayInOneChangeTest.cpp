// A replay answered by --yes runs as one change that keeps its scripts in
// memory; it must leave every file of the folder exactly as the replay that
// writes at each "OK" does, and say the same things on the way.
#include "DemoGame.h"
#include "ReplayLog.h"

#include "TempDir.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/UpdateDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Everything the replay tells the user, in order.
class TranscriptShell : public Shell {
public:
    void ShowMessage(const std::string& text) override { lines.push_back("message: " + text); }
    void ReportError(const Error& error) override { lines.push_back(std::string("error: ") + error.what()); }
    void ShowProgressWindow() override {}
    void SetStatusLine(const std::string&) override {}
    void SetStepLine(const std::string&) override {}
    void ShowProgressOk() override {}
    void ShowPage(const std::string&) override {}

    std::vector<std::string> lines;
};

const std::vector<demo::DemoScript>& Game()
{
    static const std::vector<demo::DemoScript> scripts = demo::GenerateDemoScripts();
    return scripts;
}

// The folder's files by name, the tool's own ".orvane" folder (the journal,
// which holds one change or one per record) left out.
std::map<std::string, Bytes> FolderFiles(const fs::path& dir)
{
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadWholeFile(entry.path());
    }
    return files;
}

struct Replayed {
    std::map<std::string, Bytes> files;
    std::vector<std::string> transcript;
};

Replayed Replay(const Bytes& log, bool oneChange)
{
    test::TempDir dir;
    for (const demo::DemoScript& script : Game()) dir.Write(script.name, script.bytes);
    dir.Write("update.log", log);
    AppState state;
    state.workDir = dir.path();
    TranscriptShell shell;
    UpdateDialog dialog(state, shell);
    EXPECT_TRUE(dialog.Open(dir / "update.log"));
    if (oneChange) {
        EXPECT_TRUE(dialog.BeginOneChange());
    }
    demo::AcceptEveryRecord(dialog);
    // Whatever the error messages say, they name the folder; both runs use their own.
    for (std::string& line : shell.lines) {
        for (std::size_t at; (at = line.find(dir.path().string())) != std::string::npos;) {
            line.replace(at, dir.path().string().size(), "DIR");
        }
    }
    return {FolderFiles(dir.path()), shell.lines};
}

void ExpectTheSameReplay(const demo::ReplayLogShape& shape)
{
    const Bytes log = demo::MakeReplayLog(Game(), shape);
    const Replayed eachOk = Replay(log, false);
    const Replayed once = Replay(log, true);
    EXPECT_EQ(once.transcript, eachOk.transcript);
    ASSERT_EQ(once.files.size(), eachOk.files.size());
    for (const auto& [name, bytes] : eachOk.files) {
        ASSERT_TRUE(once.files.contains(name)) << name;
        EXPECT_TRUE(once.files.at(name) == bytes) << name << " differs";
    }
    // The replay did change scripts and write pages, or the comparison proves little.
    EXPECT_NE(eachOk.files.at("a01.scr"), Game().front().bytes);
    EXPECT_TRUE(eachOk.files.contains("a01.htm"));
}

TEST(ReplayInOneChange, ThousandsOfRecordsForOnePhraseEachLeaveTheSameFilesAsWritingAtEachOk)
{
    ExpectTheSameReplay({2000, 0, 11});
}

TEST(ReplayInOneChange, RecordsForAllScriptsAmongThemLeaveTheSameFilesAsWritingAtEachOk)
{
    ExpectTheSameReplay({1000, 20, 12});
}

TEST(ReplayInOneChange, AReplayThatStopsAtAMissingScriptKeepsWhatCameBeforeIt)
{
    Bytes log = demo::MakeReplayLog(Game(), {200, 10, 13});
    const ByteView missing = AsBytes("gone.scr\r\nAB\r\n1\r\n1\r\n");
    log.insert(log.end(), missing.begin(), missing.end());
    const Bytes rest = demo::MakeReplayLog(Game(), {50, 10, 14});
    log.insert(log.end(), rest.begin(), rest.end());
    const Replayed eachOk = Replay(log, false);
    const Replayed once = Replay(log, true);
    EXPECT_EQ(once.transcript, eachOk.transcript);
    EXPECT_TRUE(once.files == eachOk.files);
}

}  // namespace
}  // namespace orvane
