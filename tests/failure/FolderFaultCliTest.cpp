// Real orvane-cli processes on a full disk and killed at exact renames: a
// small tmpfs mounted by the test is filled to leave 4 KiB more at each step
// of a sweep, and a preloaded shim kills the process right after its Nth
// rename. Whatever happens, the folder is exactly before (with a clear
// error) or exactly after (in the history, and undoable), and a command that
// only reads never sees anything in between.
#include "ChangedNames.h"
#include "CliRunner.h"
#include "FaultInjection.h"
#include "SmallDemoGame.h"
#include "TempDir.h"

#include "DemoGame.h"
#include "base/FileIo.h"
#include "journal/FolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, Bytes>;

// The files of the folder but the tool's own state folder, with their bytes.
Files FilesOf(const fs::path& dir)
{
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != kStateFolderName && entry.is_regular_file()) files[name] = ReadWholeFile(entry.path());
    }
    return files;
}

std::size_t JournalEntries(const fs::path& dir)
{
    const fs::path journal = dir / ".orvane" / "journal";
    std::error_code error;
    std::size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(journal, error)) {
        if (entry.path().filename().string().size() == 10) ++count;
    }
    return count;
}

std::size_t Lines(const std::string& text)
{
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

// orvane-cli in `dir` with `environment` ("NAME=value ...") before it.
CliResult RunIn(const fs::path& dir, const std::string& arguments, const std::string& environment = "")
{
    return RunCommand(environment + " " + ORVANE_CLI + " -C " + Quoted(dir.string()) + " " + arguments + " </dev/null");
}

// The environment that makes orvane-cli kill itself right after its Nth
// rename. A sanitizer build's runtime insists on coming first among the
// libraries loaded; the shim calls nothing it watches, so the check is off.
std::string KilledAtRename(int rename)
{
    return std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" LD_PRELOAD=") +
           ORVANE_KILL_SHIM + " ORVANE_KILL_AT_RENAME=" + std::to_string(rename);
}

void CopyGame(const fs::path& from, const fs::path& to)
{
    std::error_code ignored;
    fs::remove_all(to, ignored);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// The game with its original kept, and a PO file that translates one phrase.
struct SweepGame {
    SweepGame()
    {
        CopyGame(SmallDemoGame(), game.path());
        EXPECT_EQ(RunIn(game.path(), "original set .").status, 0);
        const CliResult exported = RunIn(game.path(), "export --po");
        std::string po = exported.out;
        const std::size_t entry = po.find("msgctxt \"a01.scr:1\"");
        const std::size_t empty = po.find("msgstr \"\"", entry);
        EXPECT_NE(empty, std::string::npos) << exported.err;
        if (empty != std::string::npos) po.replace(empty, 9, "msgstr \"ПЕРЕВОД\"");
        files.Write("t.po", po);
    }
    TempDir game;
    TempDir files;
};

struct SweepCommand {
    const char* name;
    std::string arguments;  // "%PO%" stands for the translated PO file
};

class DiskFullSweep : public ::testing::TestWithParam<SweepCommand> {};

// Leaves `budget` bytes free on the file system of `mount`, in a file there.
void FillLeaving(const fs::path& mount, std::size_t budget)
{
    struct statvfs info {};
    ASSERT_EQ(::statvfs(mount.c_str(), &info), 0);
    const std::uint64_t freeBytes = std::uint64_t{info.f_bavail} * info.f_frsize;
    ASSERT_GE(freeBytes, budget);
    const int fd = ::open((mount / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    if (freeBytes > budget) {
        EXPECT_EQ(::posix_fallocate(fd, 0, static_cast<off_t>(freeBytes - budget)), 0);
    }
    ::close(fd);
}

TEST_P(DiskFullSweep, AtEveryStepTheFolderIsBeforeWithAClearErrorOrAfterInTheHistoryAndUndoable)
{
    TmpfsMount tmpfs(8u << 20);
    if (!tmpfs.failure().empty()) GTEST_SKIP() << tmpfs.failure();
    const SweepGame game;
    std::string arguments = GetParam().arguments;
    if (const std::size_t at = arguments.find("%PO%"); at != std::string::npos) {
        arguments.replace(at, 4, Quoted((game.files / "t.po").string()));
    }
    const fs::path work = tmpfs.path() / "work";
    const Files before = FilesOf(game.game.path());

    CopyGame(game.game.path(), work);
    const CliResult whole = RunIn(work, arguments);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const Files after = FilesOf(work);
    ASSERT_NE(after, before);

    std::size_t refused = 0;
    bool madeWhole = false;
    for (std::size_t budget = 0; !madeWhole && budget <= (4u << 20); budget += 4096) {
        CopyGame(game.game.path(), work);
        FillLeaving(tmpfs.path(), budget);
        const CliResult run = RunIn(work, arguments);
        fs::remove(tmpfs.path() / "filler");
        const Files now = FilesOf(work);
        const std::string step = std::string(GetParam().name) + " with " + std::to_string(budget) + " bytes free";
        if (run.status == 0) {
            EXPECT_EQ(now, after) << step << ":" << ChangedNames(after, now);
            madeWhole = run.err.find("warning:") == std::string::npos;
            const CliResult history = RunIn(work, "history");
            EXPECT_EQ(Lines(history.out), 1u) << step << ": " << history.out << history.err;
            EXPECT_NE(history.out.find(std::string("  ") + GetParam().name + "  "), std::string::npos) << step;
            EXPECT_EQ(RunIn(work, "undo").status, 0) << step;
            EXPECT_EQ(FilesOf(work), before) << step << ": undo:" << ChangedNames(before, FilesOf(work));
        } else {
            ++refused;
            EXPECT_EQ(run.status, 3) << step << ": " << run.err;
            EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << step << ": " << run.err;
            EXPECT_EQ(now, before) << step << ":" << ChangedNames(before, now);
            EXPECT_EQ(JournalEntries(work), 0u) << step;
            EXPECT_EQ(HiddenFiles(work), std::vector<std::string>{}) << step;
        }
    }
    EXPECT_TRUE(madeWhole) << "the sweep never reached a full change";
    EXPECT_GT(refused, 0u) << "the sweep never met a full disk";
}

INSTANTIATE_TEST_SUITE_P(Commands, DiskFullSweep,
                         ::testing::Values(SweepCommand{"replace", "replace a01.scr 1 --text 'ВЕЗДЕ'"},
                                           SweepCommand{"rename", "rename a01.scr 1 --name 'Харуто'"},
                                           SweepCommand{"import", "import %PO%"},
                                           SweepCommand{"pack", "pack --fast --mes --arc"}),
                         [](const ::testing::TestParamInfo<SweepCommand>& info) { return info.param.name; });

// What every command that only reads prints for a folder.
std::vector<std::string> Readings(const fs::path& dir, const std::vector<std::string>& readers)
{
    std::vector<std::string> outs;
    for (const std::string& reader : readers) {
        TempDir copy;
        CopyGame(dir, copy.path());
        const CliResult run = RunIn(copy.path(), reader);
        // The history's times differ from run to run; its length does not.
        const std::string out = reader == "history" ? std::to_string(Lines(run.out)) + " changes" : run.out;
        outs.push_back(std::to_string(run.status) + "|" + out);
    }
    return outs;
}

struct KilledCommand {
    const char* name;
    std::string arguments;
    std::vector<std::string> readers;
};

class KillAtRename : public ::testing::TestWithParam<KilledCommand> {};

TEST_P(KillAtRename, EveryReaderAfterAKillAtEachRenameReadsExactlyBeforeOrAfter)
{
    TempDir game;
    CopyGame(SmallDemoGame(), game.path());
    ASSERT_EQ(RunIn(game.path(), "original set .").status, 0);
    const std::vector<std::string>& readers = GetParam().readers;
    const std::vector<std::string> before = Readings(game.path(), readers);
    TempDir made;
    CopyGame(game.path(), made.path());
    ASSERT_EQ(RunIn(made.path(), GetParam().arguments).status, 0);
    const std::vector<std::string> after = Readings(made.path(), readers);
    ASSERT_NE(before, after);

    int kills = 0;
    for (int rename = 1; rename < 500; ++rename) {
        TempDir trial;
        CopyGame(game.path(), trial.path());
        const std::string shim = KilledAtRename(rename);
        const CliResult run = RunIn(trial.path(), GetParam().arguments, shim);
        if (run.status != 128 + SIGKILL) {
            EXPECT_EQ(run.status, 0) << "after " << rename << " renames: " << run.err;
            break;
        }
        ++kills;
        const std::vector<std::string> read = Readings(trial.path(), readers);
        for (std::size_t k = 0; k < readers.size(); ++k) {
            EXPECT_TRUE(read[k] == before[k] || read[k] == after[k])
                << GetParam().name << " killed after rename " << rename << ", then " << readers[k] << ":\n"
                << read[k];
        }
    }
    EXPECT_GT(kills, 3);
}

// Every reader after the rename; the replace, whose renames are the same
// steps, is read by the two that read every byte of every script.
INSTANTIATE_TEST_SUITE_P(
    Commands, KillAtRename,
    ::testing::Values(KilledCommand{"rename",
                                    "rename a01.scr 1 --name 'Харуто'",
                                    {"check", "stats", "find 'Харуто'", "qa", "export --csv", "list --readable a01.scr",
                                     "history"}},
                      KilledCommand{"replace", "replace a01.scr 1 --text 'ВЕЗДЕ'", {"export --csv", "history"}}),
    [](const ::testing::TestParamInfo<KilledCommand>& info) { return info.param.name; });

// "original set" killed at each of its renames: "original" says either that
// none is kept or what the new set holds, and "stats" reads the same set.
TEST(KillAtRenameOfOriginalSet, TheOriginalIsEitherNoneOrTheWholeNewSet)
{
    TempDir game;
    CopyGame(SmallDemoGame(), game.path());
    const auto Describe = [](const fs::path& dir) {
        std::string out = RunIn(dir, "original").out;
        const std::size_t taken = out.find("taken:");
        if (taken != std::string::npos) out.erase(taken, out.find('\n', taken) + 1 - taken);  // the time differs
        return out + RunIn(dir, "stats").out;
    };
    const std::string before = Describe(game.path());
    const std::string set = "original set " + Quoted(SmallDemoGame().string());
    TempDir made;
    CopyGame(game.path(), made.path());
    ASSERT_EQ(RunIn(made.path(), set).status, 0);
    const std::string after = Describe(made.path());
    ASSERT_NE(before, after);
    int kills = 0;
    for (int rename = 1; rename < 100; ++rename) {
        TempDir trial;
        CopyGame(game.path(), trial.path());
        const std::string shim = KilledAtRename(rename);
        if (RunIn(trial.path(), set, shim).status != 128 + SIGKILL) break;
        ++kills;
        const std::string read = Describe(trial.path());
        EXPECT_TRUE(read == before || read == after) << "killed after rename " << rename << ":\n" << read;
        EXPECT_FALSE(fs::exists(trial / ".orvane" / "original.new-old"));
    }
    EXPECT_GT(kills, 3);
}

}  // namespace
}  // namespace orvane::test
