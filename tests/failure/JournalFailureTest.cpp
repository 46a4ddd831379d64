// A transaction whose staging write fails (a file too large, a full disk, a
// read-only file) aborts whole: the folder is exactly as it was, with no
// staging file and no journal entry left. A rename that fails puts back the
// files already renamed.
#include "FaultInjection.h"

#include "../journal/JournalSupport.h"
#include "base/Errors.h"
#include "journal/FolderLock.h"
#include "journal/JournalHistory.h"
#include "journal/JournalRecovery.h"
#include "journal/Transaction.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace orvane::test {
namespace {

// Each test of this fixture runs once for each fault in WriteFaults(). SetUp writes three scripts,
// takes the folder's lock and keeps an image of the folder, which the test compares with the
// folder after the failed change.
class JournalFailure : public FaultFixture {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        // A skip in the base SetUp ends only that function, so it has to be asked about here;
        // otherwise the rest would run without the fault's setup.
        if (IsSkipped()) return;
        Write("a.scr", NoiseBytes(1000, 1));
        Write("b.scr", NoiseBytes(1000, 2));
        Write("c.scr", NoiseBytes(1000, 3));
        lock.emplace(FolderLock::Lock(Folder()));
        before = ImageOf(Folder());
    }

    std::filesystem::path Folder() const { return In("a.scr").parent_path(); }

    // Optional because the folder to lock is known only once SetUp has run; it stays empty when
    // the test is skipped.
    std::optional<FolderLock> lock;
    FolderImage before;
};

TEST_P(JournalFailure, AFailedStagingWriteAbortsTheWholeChangeAndLeavesTheFolderAsItWas)
{
    Break("b.scr", "", "");
    std::string error;
    Run([&] {
        // The transaction lives inside the lambda, so it is already destroyed when the folder is
        // checked below.
        Transaction change(*lock, {"replace", "every script"});
        // This write succeeds, so the abort has a staged file to take back when b.scr fails.
        change.Write(In("a.scr"), NoiseBytes(2000, 11));
        try {
            change.Write(In("b.scr"), NoiseBytes(2 * kBudget, 12));
            ADD_FAILURE() << "the write of b.scr must fail";
        } catch (const IoError& failed) {
            error = failed.what();
        }
        // InputError, not IoError: the refusal comes from the aborted transaction, not from a
        // further attempt at the disk. Commit is refused the same way.
        EXPECT_THROW(change.Write(In("c.scr"), NoiseBytes(100, 13)), InputError) << "the change is over";
        EXPECT_THROW(change.Commit(), InputError);
    });
    // If nothing was thrown, the string is still empty and this comparison fails too.
    EXPECT_EQ(error, Path("b.scr") + ": " + FaultReason(fault()));
    EXPECT_EQ(ImageOf(Folder()), before) << Difference(before, ImageOf(Folder()));
    EXPECT_EQ(StagingFilesIn(Folder()), std::vector<std::string>{});
    EXPECT_EQ(JournalEntryCount(Folder()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, JournalFailure, ::testing::ValuesIn(WriteFaults()), FaultParamName);

TEST(JournalRenameFailure, ARenameThatFailsAfterTheFirstIsACommittedChangeFinishedByRecoveryAndUndoable)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a file that cannot be renamed over needs a bind mount, which needs root";
    TempDir dir;
    dir.Write("a.scr", NoiseBytes(1000, 1));
    dir.Write("b.scr", NoiseBytes(1000, 2));
    dir.Write("c.scr", NoiseBytes(1000, 3));
    const FolderImage before = ImageOf(dir.path());
    const FolderLock lock = FolderLock::Lock(dir.path());
    // Declared after dir and lock, so if an ASSERT leaves the test early the mount goes before
    // they do. The hook below holds a reference to it and must not outlive it.
    std::unique_ptr<ReadOnlyFile> mounted;
    JournalOptions options;
    // Once a.scr is renamed, b.scr becomes a mount point: renaming over it
    // fails with EBUSY, and so does finishing the change at once.
    options.onStep = [&](JournalStep step, std::size_t index) {
        // Index 0 is a.scr, so the mount is in place before the rename of index 1, b.scr. The test
        // for an existing mount keeps a repeated step from mounting twice.
        if (step == JournalStep::FileReplaced && index == 0 && !mounted) {
            mounted = std::make_unique<ReadOnlyFile>(dir / "b.scr");
        }
    };
    Transaction change(lock, {"replace", "every script"}, options);
    for (const char* name : {"a.scr", "b.scr", "c.scr"}) change.Write(dir / name, NoiseBytes(500, 20));
    // All three files count although b.scr could not be replaced yet: past the first rename the
    // change stands, and the failure is told through warning() instead of an exception.
    EXPECT_EQ(change.Commit(), 3u);
    ASSERT_TRUE(mounted && mounted->failure().empty()) << "cannot mount: " << mounted->failure();
    EXPECT_NE(change.warning().find((dir / "b.scr").string() + ": " + std::strerror(EBUSY)), std::string::npos)
        << change.warning();
    // The mount has to go first, or recovery would meet the same EBUSY on b.scr.
    mounted.reset();

    const RecoveryReport report = Recover(lock);
    // The folder is new, so its first change has the number 1.
    EXPECT_EQ(report.rolledForward, std::vector<std::uint64_t>{1});
    for (const char* name : {"a.scr", "b.scr", "c.scr"}) EXPECT_EQ(dir.Read(name), NoiseBytes(500, 20)) << name;
    EXPECT_EQ(StagingFilesIn(dir.path()), std::vector<std::string>{});
    ASSERT_EQ(ReadHistory(dir.path()).size(), 1u);
    ASSERT_TRUE(UndoLastChange(lock));
    EXPECT_EQ(ImageOf(dir.path()), before) << Difference(before, ImageOf(dir.path()));
}

// The last step, the "done" state, cannot be written (its folder made
// read-only): the change is made all the same, finished by the next
// recovery, in the history and undoable; nothing is dropped half done.
TEST(JournalDoneFailure, AChangeWhoseDoneStateFailsIsMadeAndFinishedByRecovery)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a read-only folder for root needs a bind mount";
    TempDir dir;
    dir.Write("a.scr", NoiseBytes(1000, 1));
    dir.Write("b.scr", NoiseBytes(1000, 2));
    const FolderImage before = ImageOf(dir.path());
    const FolderLock lock = FolderLock::Lock(dir.path());
    std::unique_ptr<ReadOnlyFile> frozen;
    JournalOptions options;
    options.onStep = [&](JournalStep step, std::size_t) {
        // By this step the scripts have their new bytes, so freezing the entry's folder hits only
        // what the journal still has to write there. Freezing it earlier would make a different
        // step fail.
        if (step == JournalStep::FolderSynced && !frozen) {
            frozen = std::make_unique<ReadOnlyFile>(dir / ".orvane" / "journal" / "0000000001");
        }
    };
    Transaction change(lock, {"replace", "every script"}, options);
    change.Write(dir / "a.scr", NoiseBytes(500, 20));
    change.Write(dir / "b.scr", NoiseBytes(500, 21));
    EXPECT_EQ(change.Commit(), 2u);
    ASSERT_TRUE(frozen && frozen->failure().empty()) << "cannot mount: " << frozen->failure();
    EXPECT_NE(change.warning().find("Read-only file system"), std::string::npos) << change.warning();
    frozen.reset();
    // Taken before recovery, to show below that finishing the change alters none of the files.
    const FolderImage after = ImageOf(dir.path());
    EXPECT_EQ(dir.Read("a.scr"), NoiseBytes(500, 20));

    // Entry 1 is reported as rolled forward even though both scripts were already replaced,
    // because its last state was never recorded.
    EXPECT_EQ(Recover(lock).rolledForward, std::vector<std::uint64_t>{1});
    ASSERT_EQ(ReadHistory(dir.path()).size(), 1u);
    EXPECT_EQ(ImageOf(dir.path()), after);
    ASSERT_TRUE(UndoLastChange(lock));
    EXPECT_EQ(ImageOf(dir.path()), before) << Difference(before, ImageOf(dir.path()));
}

// ".orvane" on a file system of its own: no link can join the journal and
// the folder, as on a file system without hard links.
class SeparateStateFolder {
public:
    // The target folder must exist before it can be mounted over. Each failure returns with its
    // reason in failure_ and mounted_ still false, so the destructor leaves the target alone.
    explicit SeparateStateFolder(const std::filesystem::path& folder) : tmpfs_(8u << 20), target_(folder / ".orvane")
    {
        if (!tmpfs_.failure().empty()) {
            failure_ = tmpfs_.failure();
            return;
        }
        std::filesystem::create_directory(target_);
        if (::mount(tmpfs_.path().c_str(), target_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            failure_ = std::string("bind mount failed: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SeparateStateFolder()
    {
        // A plain unmount fails while something still uses the mount; MNT_DETACH then takes it out
        // of the tree at once and lets it end when the last user is gone. This runs before tmpfs_,
        // the source of the bind, is destroyed.
        if (mounted_ && ::umount2(target_.c_str(), 0) != 0) ::umount2(target_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same target a second time.
    SeparateStateFolder(const SeparateStateFolder&) = delete;
    SeparateStateFolder& operator=(const SeparateStateFolder&) = delete;

    const std::string& failure() const { return failure_; }

private:
    TmpfsMount tmpfs_;
    std::filesystem::path target_;
    bool mounted_ = false;
    std::string failure_;
};

TEST(JournalWithoutLinks, KeepsCopiesAndUndoAndRedoStillGiveBackTheExactBytes)
{
    TempDir dir;
    // Must come before the lock: anything already put in ".orvane" would be hidden by the mount.
    // On the way out the lock is destroyed first, then the mount, then dir.
    const SeparateStateFolder separate(dir.path());
    if (!separate.failure().empty()) GTEST_SKIP() << separate.failure();
    dir.Write("a.scr", NoiseBytes(5000, 1));
    dir.Write("b.scr", NoiseBytes(5000, 2));
    ::chmod((dir / "a.scr").c_str(), 0640);
    const FolderImage before = ImageOf(dir.path());
    const FolderLock lock = FolderLock::Lock(dir.path());
    {
        // One change of each kind: a.scr is replaced, c.htm is new and b.scr is removed. Undo
        // therefore has to restore the old bytes, delete a file and bring one back.
        Transaction change(lock, {"replace", "across file systems"});
        change.Write(dir / "a.scr", NoiseBytes(6000, 3));
        change.Write(dir / "c.htm", NoiseBytes(700, 4));
        change.Remove(dir / "b.scr");
        change.Commit();
    }
    const FolderImage after = ImageOf(dir.path());
    // Both start zeroed, so if both stat calls failed the device numbers would be equal and the
    // check below would fail.
    struct stat live {};
    struct stat kept {};
    ::stat((dir / "a.scr").c_str(), &live);
    ::stat((dir / ".orvane" / "journal" / "0000000001" / "new" / "0").c_str(), &kept);
    // A hard link cannot cross devices, so different numbers prove that the journal had to keep
    // copies.
    EXPECT_NE(live.st_dev, kept.st_dev) << "the journal must lie on another file system for this test";

    ASSERT_TRUE(UndoLastChange(lock));
    EXPECT_EQ(ImageOf(dir.path()), before) << Difference(before, ImageOf(dir.path()));
    // Redo follows an undo that has already put the old files back, so the new bytes can come only
    // from what the journal kept.
    ASSERT_TRUE(RedoNextChange(lock));
    EXPECT_EQ(ImageOf(dir.path()), after) << Difference(after, ImageOf(dir.path()));
    EXPECT_EQ(StagingFilesIn(dir.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace orvane::test
