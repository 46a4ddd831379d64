// A process killed (SIGKILL) anywhere in a commit, an undo, a redo or a
// recovery leaves a folder that the next Recover makes exactly "before" or
// exactly "after", whole folders compared byte for byte.
#include "JournalSupport.h"
#include "TempDir.h"

#include "journal/FolderLock.h"
#include "journal/JournalHistory.h"
#include "journal/JournalRecovery.h"
#include "journal/Transaction.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace orvane {
namespace {

using test::FolderImage;
using test::ImageOf;
using test::JournalEntryCount;
using test::KillAt;
using test::KilledBySigkill;
using test::StagingFilesIn;
using test::StartChild;
using test::TempDir;
using test::WaitFor;
namespace fs = std::filesystem;
using Files = std::map<std::string, std::optional<Bytes>>;

constexpr std::size_t kScripts = 40;
constexpr std::size_t kScriptSize = 8 * 1024;

// The standard fixes the output of mt19937, so a seed gives the same bytes in each run and in each
// folder laid out from the scenario. The cast keeps the low eight bits of each number.
Bytes Noise(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    std::mt19937 random(seed);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Adding 100 keeps the number at three digits (s100.scr to s139.scr for 40 scripts), so the name
// order of the maps is also the order of the indexes.
std::string ScriptName(std::size_t i)
{
    std::string name(1, 's');
    name += std::to_string(100 + i);
    name += ".scr";
    return name;
}

// A folder of scripts, and a change of every kind to it: most scripts
// rewritten, two removed, two pages created, one script written with its
// own bytes and one not touched.
struct Scenario {
    Files before;
    Files change;  // nothing: the file is removed

    // With 40 scripts, s100 to s135 are rewritten, s136 and s137 removed, s138 written with its
    // own bytes and s139 left out of the change. `before` must be filled first, since the entry
    // for s138 is copied from it.
    Scenario()
    {
        for (std::size_t i = 0; i < kScripts; ++i) before[ScriptName(i)] = Noise(kScriptSize, 1 + i);
        // The new size is 8192 + i, so s100.scr keeps its size and changes only in content, while
        // s135.scr grows by 35 bytes. A comparison by size alone would miss the first.
        for (std::size_t i = 0; i < kScripts - 4; ++i) change[ScriptName(i)] = Noise(kScriptSize + i, 1000 + i);
        change[ScriptName(kScripts - 4)] = std::nullopt;
        change[ScriptName(kScripts - 3)] = std::nullopt;
        change[ScriptName(kScripts - 2)] = before[ScriptName(kScripts - 2)];
        change["p1.htm"] = Noise(3000, 7);
        change["p2.htm"] = Noise(100, 8);
    }

    // The number of files the commit changes.
    static constexpr std::size_t kChanged = kScripts - 2 + 2;
};

// Walks the change in name order, so p1.htm and p2.htm come before the scripts, and turns an entry
// without bytes into a removal. The caller must already hold the lock. A kill passed in `options`
// strikes while this function runs, so it returns only if the hook did not fire.
void Commit(const FolderLock& lock, const Scenario& scenario, const JournalOptions& options)
{
    Transaction change(lock, {"replace", "the scenario"}, options);
    for (const auto& [name, bytes] : scenario.change) {
        if (bytes)
            change.Write(lock.folder() / name, *bytes);
        else
            change.Remove(lock.folder() / name);
    }
    change.Commit();
}

class CrashRecoveryTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the reference folder is committed anew
    // each time. `after` is whatever an uninterrupted commit leaves behind: the tests compare a
    // recovered folder with that result, not with a list of files worked out by hand.
    CrashRecoveryTest()
    {
        TempDir reference;
        test::Lay(reference.path(), scenario.before);
        before = ImageOf(reference.path());
        {
            const FolderLock lock = FolderLock::Lock(reference.path());
            Commit(lock, scenario, {});
        }
        after = ImageOf(reference.path());
    }

    // A folder laid out as before the change.
    std::unique_ptr<TempDir> FreshFolder() const
    {
        auto dir = std::make_unique<TempDir>();
        test::Lay(dir->path(), scenario.before);
        return dir;
    }

    // Runs `body` in a child that must die by SIGKILL.
    static void RunKilled(const std::function<void()>& body)
    {
        const int status = WaitFor(StartChild([&] {
            body();
            return 0;  // not killed: the test fails below
        }));
        ASSERT_TRUE(KilledBySigkill(status)) << "the child was not killed (status " << status << ")";
    }

    // Recovers `dir`, expects it exactly `expected`, and a second recovery
    // to find nothing.
    void ExpectRecoveredTo(const TempDir& dir, const FolderImage& expected) const
    {
        const FolderLock lock = FolderLock::Lock(dir.path());
        Recover(lock);
        const FolderImage image = ImageOf(dir.path());
        EXPECT_EQ(image, expected) << test::Difference(expected, image);
        EXPECT_EQ(StagingFilesIn(dir.path()), std::vector<std::string>{});
        EXPECT_TRUE(Recover(lock).NothingFound()) << "recovery must leave nothing to recover";
    }

    Scenario scenario;
    FolderImage before;
    FolderImage after;
};

TEST_F(CrashRecoveryTest, AKillAtAnyStepOfACommitEndsExactlyBeforeOrExactlyAfter)
{
    // The commit changes 36 rewritten, 2 removed and 2 created files, 40 in all, so the last index
    // is 39. The script written with its own bytes is not counted.
    const std::size_t last = Scenario::kChanged - 1;
    // The outcome turns at the first replaced file. A kill up to and including Synced must be
    // rolled back, although the new files are already staged by then. From FileReplaced at index 0
    // the folder may be mixed, so recovery has to carry the change through to the end.
    const struct {
        JournalStep step;
        std::size_t index;
        bool after;
    } points[] = {
        {JournalStep::FileStaged, 0, false},      {JournalStep::FileStaged, last, false},
        {JournalStep::ManifestWritten, 0, false}, {JournalStep::Synced, 0, false},
        {JournalStep::FileReplaced, 0, true},     {JournalStep::FileReplaced, last / 2, true},
        {JournalStep::FileReplaced, last, true},  {JournalStep::FolderSynced, 0, true},
        {JournalStep::Finished, 0, true},
    };
    for (const auto& point : points) {
        SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(point.step)) + ", index " +
                     std::to_string(point.index));
        const std::unique_ptr<TempDir> dir = FreshFolder();
        RunKilled([&] {
            const FolderLock lock = FolderLock::Lock(dir->path());
            Commit(lock, scenario, KillAt(point.step, point.index));
        });
        ExpectRecoveredTo(*dir, point.after ? after : before);
        const std::vector<HistoryEntry> history = ReadHistory(dir->path());
        // A commit that was rolled back must leave neither history nor a journal entry, and one
        // that was finished must leave one of each, so that it can still be undone.
        EXPECT_EQ(history.size(), point.after ? 1u : 0u);
        EXPECT_EQ(JournalEntryCount(dir->path()), point.after ? 1u : 0u);
    }
}

TEST_F(CrashRecoveryTest, AKillAfterARandomDelayEndsExactlyBeforeOrExactlyAfter)
{
    // How long a whole run takes here, from fork to exit.
    const auto started = std::chrono::steady_clock::now();
    {
        const std::unique_ptr<TempDir> dir = FreshFolder();
        WaitFor(StartChild([&] {
            const FolderLock lock = FolderLock::Lock(dir->path());
            Commit(lock, scenario, {});
            return 0;
        }));
    }
    // The span also takes in laying out the folder and destroying its TempDir, so it is somewhat
    // longer than the child's own run.
    const auto run = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(12345);
    // Delays reach a quarter beyond the measured run: for 1000 us they lie between 0 and 1250 us.
    // Some kills can thus come before the child has the lock and some after it has finished. The
    // seed is fixed, but the delays scale with the measured time and so differ between runs.
    std::uniform_int_distribution<long> delay(0, run.count() * 5 / 4);
    int endedBefore = 0;
    int endedAfter = 0;
    for (int round = 0; round < 25; ++round) {
        const std::unique_ptr<TempDir> dir = FreshFolder();
        const pid_t child = StartChild([&] {
            const FolderLock lock = FolderLock::Lock(dir->path());
            Commit(lock, scenario, {});
            return 0;
        });
        // The child is not waited for until after the kill, so its pid cannot have passed to
        // another process, even if it has already exited by itself.
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        WaitFor(child);
        const FolderLock lock = FolderLock::Lock(dir->path());
        Recover(lock);
        const FolderImage image = ImageOf(dir->path());
        // Either result is accepted, since the moment of the kill is not known. The two counts are
        // printed but not checked, as a fast or slow machine may shift them.
        if (image == before)
            ++endedBefore;
        else if (image == after)
            ++endedAfter;
        else
            ADD_FAILURE() << "round " << round << ": neither before nor after: " << test::Difference(after, image);
        EXPECT_EQ(StagingFilesIn(dir->path()), std::vector<std::string>{});
    }
    std::printf("a run takes %ld us; 25 kills ended %d times before, %d times after\n", static_cast<long>(run.count()),
                endedBefore, endedAfter);
}

TEST_F(CrashRecoveryTest, ARecoveryKilledInTurnIsFinishedByTheNext)
{
    // The first kill comes after the point of no return, so the recovery must go forward. It
    // reports its steps through the same hook as a commit and is killed at index 10. The last
    // recovery then starts from a folder that two processes have left half done.
    const std::unique_ptr<TempDir> dir = FreshFolder();
    RunKilled([&] {
        const FolderLock lock = FolderLock::Lock(dir->path());
        Commit(lock, scenario, KillAt(JournalStep::FileReplaced, 3));
    });
    RunKilled([&] {
        const FolderLock lock = FolderLock::Lock(dir->path());
        Recover(lock, KillAt(JournalStep::FileReplaced, 10));
    });
    ExpectRecoveredTo(*dir, after);
}

TEST_F(CrashRecoveryTest, AKilledUndoOrRedoIsFinishedByRecovery)
{
    // The same points serve for undo and redo. Unlike a commit, an undo or redo killed at Synced
    // is expected to be carried through, not rolled back.
    const struct {
        JournalStep step;
        std::size_t index;
    } points[] = {
        {JournalStep::Synced, 0},
        {JournalStep::FileReplaced, 0},
        {JournalStep::FileReplaced, 20},
        {JournalStep::FolderSynced, 0},
    };
    for (const auto& point : points) {
        SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(point.step)) + ", index " +
                     std::to_string(point.index));
        const std::unique_ptr<TempDir> dir = FreshFolder();
        {
            const FolderLock lock = FolderLock::Lock(dir->path());
            Commit(lock, scenario, {});
        }
        RunKilled([&] {
            const FolderLock lock = FolderLock::Lock(dir->path());
            UndoLastChange(lock, KillAt(point.step, point.index));
        });
        ExpectRecoveredTo(*dir, before);
        // The size is asserted because the next line reads element 0. An undo keeps the entry and
        // marks it Undone, which is what the redo below starts from.
        ASSERT_EQ(ReadHistory(dir->path()).size(), 1u);
        EXPECT_EQ(ReadHistory(dir->path())[0].state, ChangeState::Undone);

        RunKilled([&] {
            const FolderLock lock = FolderLock::Lock(dir->path());
            RedoNextChange(lock, KillAt(point.step, point.index));
        });
        ExpectRecoveredTo(*dir, after);
        EXPECT_EQ(ReadHistory(dir->path())[0].state, ChangeState::Done);
    }
}

TEST_F(CrashRecoveryTest, RecoveryRemovesOurStagingFilesAndTheRemainsOfACutShortRemovalAndNothingElse)
{
    const std::unique_ptr<TempDir> dir = FreshFolder();
    fs::create_directories(dir->path() / ".orvane" / "journal" / "removed-0000000007" / "old");
    dir->Write(".orvane/journal/removed-0000000007/old/0", std::string("half removed"));
    // A staging name is a dot, the file's name, ".orvane-" and six characters. The two regular
    // files of that form must go. The others each miss one condition: ".hidden" lacks the suffix,
    // "notes.orvane-AbC123" lacks the leading dot, and the last has a fitting name but is a
    // symbolic link.
    dir->Write(".s100.scr.orvane-AbC123", std::string("left by a killed write"));
    dir->Write(".message.arc.orvane-xyzXYZ", std::string("left by a killed pack run"));
    dir->Write(".hidden", std::string("the translator's own"));
    dir->Write("notes.orvane-AbC123", std::string("not hidden: not ours"));
    fs::create_symlink(dir->path() / "s100.scr", dir->path() / ".s101.scr.orvane-Zz9Zz9");
    // The expected image is the folder as it stands now, less the two files that must go. The link
    // and the script it points to therefore both have to survive unchanged.
    const FolderImage untouched = [&] {
        FolderImage image = ImageOf(dir->path());
        image.erase(".s100.scr.orvane-AbC123");
        image.erase(".message.arc.orvane-xyzXYZ");
        return image;
    }();
    const FolderLock lock = FolderLock::Lock(dir->path());
    const RecoveryReport report = Recover(lock);
    std::vector<std::string> removed = report.removedStagingFiles;
    // Sorted because the order of the report is not part of what is tested.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{".message.arc.orvane-xyzXYZ", ".s100.scr.orvane-AbC123"}));
    EXPECT_EQ(ImageOf(dir->path()), untouched);
    EXPECT_FALSE(fs::exists(dir->path() / ".orvane" / "journal" / "removed-0000000007"));
}

}  // namespace
}  // namespace orvane
