// Undo and redo on the journal: exact bytes back and forth, refusals when a
// file changed since, the history and its cap, across processes.
#include "JournalSupport.h"
#include "TempDir.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "journal/FolderLock.h"
#include "journal/JournalHistory.h"
#include "journal/JournalTrim.h"
#include "journal/Transaction.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orvane {
namespace {

using test::ExitedWith;
using test::FolderImage;
using test::ImageOf;
using test::JournalEntryCount;
using test::StagingFilesIn;
using test::StartChild;
using test::TempDir;
using test::WaitFor;
namespace fs = std::filesystem;

// Commits changes through Transaction, steps them back and forth with UndoLastChange and
// RedoNextChange, and compares the folder with images taken on the way. Noise supplies file
// contents that depend only on size and seed, so a test can rebuild an expected version instead of
// keeping it. ChangeSomeFiles makes one journal entry out of these, and ReadHistory then tells
// which changes are done, undone or dropped. The tests that build a Transaction themselves do so
// to choose its options or to run it in another process.
Bytes Noise(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    // The shifts and xors below would stay at zero for ever from a zero state; the large constant
    // keeps the start away from it for the small seeds used here.
    std::uint32_t x = 2463534242u + seed * 7919u;
    for (std::uint8_t& byte : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<std::uint8_t>(x);
    }
    return bytes;
}

// Six files of 3000 to 3005 bytes, each with its own seed. a01.scr gets mode 0640, which ImageOf
// records, so an undo that lost the mode would show up.
class UndoRedoTest : public ::testing::Test {
protected:
    UndoRedoTest()
    {
        for (unsigned i = 0; i < 6; ++i) dir.Write("a0" + std::to_string(i) + ".scr", Noise(3000 + i, i));
        ::chmod((dir / "a01.scr").c_str(), 0640);
    }

    fs::path In(const std::string& name) const { return dir / name; }

    // A change of every kind: replaced, created, removed, and one file
    // written with its own bytes.
    void ChangeSomeFiles(unsigned seed, const std::string& caption)
    {
        Transaction change(lock, {"replace", caption});
        change.Write(In("a01.scr"), Noise(2000, 100 + seed));
        // Equal bytes drop out of the change, so each call records three files, not four.
        change.Write(In("a02.scr"), ReadWholeFile(In("a02.scr")));
        change.Write(In("new" + std::to_string(seed) + ".htm"), Noise(500, 200 + seed));
        // Seeds 0, 1 and 2 remove a03.scr, a04.scr and a05.scr; seed 3 would name a03.scr again,
        // already gone.
        change.Remove(In("a0" + std::to_string(3 + seed % 3) + ".scr"));
        change.Commit();
    }

    TempDir dir;
    std::optional<FolderLock> held{FolderLock::Lock(dir.path())};
    // Refers into held, so it must not be used once a test has reset held.
    const FolderLock& lock = *held;
};

TEST_F(UndoRedoTest, UndoAndRedoGiveBackTheExactFoldersOfEachStep)
{
    std::vector<FolderImage> steps{ImageOf(dir.path())};
    for (unsigned seed = 0; seed < 3; ++seed) {
        ChangeSomeFiles(seed, "change " + std::to_string(seed));
        steps.push_back(ImageOf(dir.path()));
    }
    // steps[k] is the folder after k changes. Going from step 3 down to 1, the first undo takes
    // back "change 2" and must give steps[2].
    for (std::size_t step = steps.size() - 1; step > 0; --step) {
        const std::optional<JournalManifest> undone = UndoLastChange(lock);
        ASSERT_TRUE(undone);
        EXPECT_EQ(undone->caption, "change " + std::to_string(step - 1));
        EXPECT_EQ(ImageOf(dir.path()), steps[step - 1]) << test::Difference(steps[step - 1], ImageOf(dir.path()));
    }
    EXPECT_FALSE(UndoLastChange(lock)) << "there is nothing left to undo";
    for (std::size_t step = 1; step < steps.size(); ++step) {
        const std::optional<JournalManifest> redone = RedoNextChange(lock);
        ASSERT_TRUE(redone);
        EXPECT_EQ(redone->caption, "change " + std::to_string(step - 1));
        EXPECT_EQ(ImageOf(dir.path()), steps[step]) << test::Difference(steps[step], ImageOf(dir.path()));
    }
    EXPECT_FALSE(RedoNextChange(lock));
    EXPECT_EQ(StagingFilesIn(dir.path()), std::vector<std::string>{});
}

TEST_F(UndoRedoTest, TheHistoryShowsDoneChangesThenTheOnesARedoWouldBringBack)
{
    ChangeSomeFiles(0, "first");
    ChangeSomeFiles(1, "second");
    ChangeSomeFiles(2, "third");
    // Undo goes from the newest back: first "third", then "second".
    UndoLastChange(lock);
    UndoLastChange(lock);
    const std::vector<HistoryEntry> history = ReadHistory(dir.path());
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].change.caption, "first");
    EXPECT_EQ(history[0].state, ChangeState::Done);
    EXPECT_EQ(history[1].change.caption, "second");
    EXPECT_EQ(history[1].state, ChangeState::Undone);
    EXPECT_EQ(history[2].state, ChangeState::Undone);
    ASSERT_EQ(history[0].change.files.size(), 3u) << "the file written with its own bytes is not recorded";
    EXPECT_EQ(history[0].change.command, "replace");
}

TEST_F(UndoRedoTest, ANewChangeAfterAnUndoDropsTheRedo)
{
    ChangeSomeFiles(0, "first");
    ChangeSomeFiles(1, "second");
    UndoLastChange(lock);
    ChangeSomeFiles(2, "instead");
    const std::vector<HistoryEntry> history = ReadHistory(dir.path());
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].change.caption, "first");
    EXPECT_EQ(history[1].change.caption, "instead");
    // The dropped change had sequence 2, and its number is not given out again.
    EXPECT_EQ(history[1].change.sequence, 3u);
    EXPECT_FALSE(RedoNextChange(lock));
    EXPECT_EQ(JournalEntryCount(dir.path()), 2u);
}

TEST_F(UndoRedoTest, AnUndoIsRefusedByNameWhenAFileChangedSinceAndChangesNothing)
{
    ChangeSomeFiles(0, "the change");
    // Another program rewrites one of the files the change wrote.
    dir.Write("new0.htm", std::string("edited by hand"));
    const FolderImage edited = ImageOf(dir.path());
    try {
        UndoLastChange(lock);
        FAIL() << "the undo must be refused";
    } catch (const InputError& error) {
        EXPECT_EQ(std::string(error.what()),
                  In("new0.htm").string() + ": has changed since \"the change\"; nothing was undone");
    }
    // Undoing would also rewrite a01.scr and bring back a03.scr, neither touched since; that they
    // stay put shows a refusal leaves no part done.
    EXPECT_EQ(ImageOf(dir.path()), edited);
    EXPECT_EQ(ReadHistory(dir.path()).back().state, ChangeState::Done);
}

TEST_F(UndoRedoTest, AnUndoIsRefusedWhenAFileItRemovedIsBackAndARedoWhenAFileChangedAfterTheUndo)
{
    ChangeSomeFiles(0, "the change");
    dir.Write("a03.scr", std::string("made again"));
    // The change removed a03.scr, so its recorded new state is Absent and a file of that name
    // blocks the undo.
    EXPECT_THROW(UndoLastChange(lock), InputError);
    fs::remove(In("a03.scr"));
    ASSERT_TRUE(UndoLastChange(lock));

    ::chmod(In("a01.scr").c_str(), 0600);  // a mode is not the content: still the same version
    dir.Write("a02.scr", std::string("not written by the change, free to change"));
    dir.Write("a01.scr", std::string("edited after the undo"));
    const FolderImage edited = ImageOf(dir.path());
    try {
        RedoNextChange(lock);
        FAIL() << "the redo must be refused";
    } catch (const InputError& error) {
        EXPECT_EQ(std::string(error.what()),
                  In("a01.scr").string() + ": has changed since \"the change\" was undone; nothing was redone");
    }
    EXPECT_EQ(ImageOf(dir.path()), edited);
}

TEST_F(UndoRedoTest, TheHistoryIsKeptAcrossProcesses)
{
    const FolderImage original = ImageOf(dir.path());
    held.reset();  // a child forked while the lock is held would share it
    const pid_t child = StartChild([&] {
        // The child takes a lock of its own, because lock dangles after the reset.
        const FolderLock own = FolderLock::Lock(dir.path());
        Transaction change(own, {"replace", "from another process"});
        change.Write(In("a01.scr"), AsBytes("written elsewhere"));
        change.Commit();
        return 0;
    });
    EXPECT_TRUE(ExitedWith(WaitFor(child), 0));
    const FolderLock again = FolderLock::Lock(dir.path());
    EXPECT_EQ(dir.ReadText("a01.scr"), "written elsewhere");
    const std::optional<JournalManifest> undone = UndoLastChange(again);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->caption, "from another process");
    EXPECT_EQ(ImageOf(dir.path()), original);
}

TEST_F(UndoRedoTest, AtLeastTheLastHundredChangesAreKeptAndTheOldestDropped)
{
    for (int i = 0; i < 105; ++i) {
        // The empty second braces leave the limits at their defaults, which is where the hundred
        // comes from.
        Transaction change(lock, {"replace", std::to_string(i)}, {SyncMethod::None, {}, {}});
        change.Write(In("a01.scr"), AsBytes(std::to_string(i)));
        change.Commit();
    }
    const std::vector<HistoryEntry> history = ReadHistory(dir.path());
    ASSERT_EQ(history.size(), 100u);
    EXPECT_EQ(history.front().change.caption, "5");
    EXPECT_EQ(history.back().change.caption, "104");
    for (int i = 104; i >= 5; --i) ASSERT_TRUE(UndoLastChange(lock, {SyncMethod::None, {}, {}})) << i;
    EXPECT_FALSE(UndoLastChange(lock));
    // The oldest change kept wrote "5" over "4", so "4" is as far back as undo can reach.
    EXPECT_EQ(dir.ReadText("a01.scr"), "4");
}

TEST_F(UndoRedoTest, TheJournalIsCappedInBytesCountingEachKeptVersionOnce)
{
    const JournalOptions capped{SyncMethod::FileSystem, {100, 25000}, {}};
    for (unsigned i = 0; i < 5; ++i) {
        Transaction change(lock, {"replace", std::to_string(i)}, capped);
        change.Write(In("a01.scr"), Noise(5000, 50 + i));
        change.Commit();
        // Change i keeps two versions of 5000 bytes; its new one is the
        // next change's old one, so n changes keep n + 1 versions.
        EXPECT_LE(JournalBytes(dir / ".orvane" / "journal"), 25000u);
    }
    const std::vector<HistoryEntry> history = ReadHistory(dir.path());
    // a01.scr starts with 3001 bytes, so five changes would keep 3001 + 5 * 5000 = 28001. Dropping
    // change 0 frees the 3001 and leaves five versions, exactly 25000. Counting shared versions
    // twice, four changes would come to 40000 and only two would fit.
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history.front().change.caption, "1");

    // Ten bytes are less than any version here, so the limit alone would leave no change at all.
    const JournalOptions tiny{SyncMethod::FileSystem, {100, 10}, {}};
    Transaction big(lock, {"replace", "bigger than the cap"}, tiny);
    big.Write(In("a01.scr"), Noise(9000, 99));
    big.Commit();
    ASSERT_EQ(ReadHistory(dir.path()).size(), 1u) << "the newest change is kept whatever its size";
    ASSERT_TRUE(UndoLastChange(lock));
    // Change 4 wrote Noise(5000, 50 + 4), and that is the old version the big change kept.
    EXPECT_EQ(dir.Read("a01.scr"), Noise(5000, 54));
}

}  // namespace
}  // namespace orvane
