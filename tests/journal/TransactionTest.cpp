// A transaction stages every write beside its target, shows the staged
// bytes to the command's own reads, and makes all of them visible at once.
#include "JournalSupport.h"
#include "TempDir.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/RegularFile.h"
#include "journal/FolderLock.h"
#include "journal/JournalHistory.h"
#include "journal/Transaction.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

namespace orvane {
namespace {

using test::FolderImage;
using test::ImageOf;
using test::JournalEntryCount;
using test::StagingFilesIn;
using test::TempDir;
namespace fs = std::filesystem;

// Runs Transaction against a real temporary folder and checks what reaches the disk, the journal
// and the history. The fixture writes three small files and keeps an image of them as the
// baseline. Each test builds a Transaction on the fixture's lock, stages writes and removals
// through it, then commits or lets it go out of scope. What the change did is read back from the
// folder itself and, where the record matters, through ReadHistory, which returns the committed
// changes oldest first.
class TransactionTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the folder is already locked when the
    // files are written; dir.Write goes past the journal and leaves no history.
    TransactionTest()
    {
        dir.Write("a01.scr", std::string("script one"));
        dir.Write("a02.scr", std::string("script two"));
        dir.Write("update.log", std::string("log"));
        before = ImageOf(dir.path());
    }

    fs::path In(const std::string& name) const { return dir / name; }

    TempDir dir;
    FolderImage before;
    // Needs dir, so it is declared after it, and is therefore released before dir is destroyed.
    FolderLock lock = FolderLock::Lock(dir.path());
};

TEST_F(TransactionTest, ReplacesCreatesAndRemovesFilesAllAtCommit)
{
    Transaction change(lock, {"replace", "replace \"one\" with \"1\""});
    change.Write(In("a01.scr"), AsBytes("script 1"));
    change.Write(In("a01.htm"), AsBytes("<page>"));
    change.Remove(In("update.log"));
    FolderImage visible = ImageOf(dir.path());
    ASSERT_EQ(StagingFilesIn(dir.path()).size(), 2u);
    // ImageOf leaves out only .orvane, so the staging files show up in it and must go before the
    // images can match.
    for (const std::string& staging : StagingFilesIn(dir.path())) visible.erase(staging);
    EXPECT_EQ(visible, before) << "nothing is visible before the commit";
    // The names come in the order they were first touched; sorted, a01.htm would stand before
    // a01.scr.
    EXPECT_EQ(change.ChangedFiles(), (std::vector<std::string>{"a01.scr", "a01.htm", "update.log"}));

    EXPECT_EQ(change.Commit(), 3u);
    EXPECT_EQ(dir.ReadText("a01.scr"), "script 1");
    EXPECT_EQ(dir.ReadText("a01.htm"), "<page>");
    EXPECT_FALSE(dir.Exists("update.log"));
    EXPECT_EQ(dir.ReadText("a02.scr"), "script two");
    EXPECT_EQ(StagingFilesIn(dir.path()), std::vector<std::string>{});
}

TEST_F(TransactionTest, ReadsInsideTheTransactionSeeTheStagedBytes)
{
    Transaction change(lock, {"replace", "x"});
    change.Write(In("a01.scr"), AsBytes("staged"));
    change.Write(In("new.htm"), AsBytes("new page"));
    change.Remove(In("a02.scr"));
    EXPECT_EQ(ToString(change.Read(In("a01.scr"))), "staged");
    EXPECT_EQ(ToString(change.Read(In("new.htm"))), "new page");
    EXPECT_EQ(ToString(change.Read(In("update.log"))), "log");
    EXPECT_TRUE(change.CanOpenForReading(In("new.htm")));
    EXPECT_FALSE(change.CanOpenForReading(In("a02.scr")));
    try {
        change.Read(In("a02.scr"));
        FAIL() << "a removed file must read as missing";
    } catch (const IoError& error) {
        // a02.scr is still on disk at this point, so the transaction itself has to report it as
        // missing, with the number a failed open would give.
        EXPECT_EQ(error.errorNumber(), ENOENT);
        EXPECT_EQ(error.file(), In("a02.scr").string());
    }
    try {
        // The staged text "staged" has 6 bytes, one more than the limit of 5.
        change.Read(In("a01.scr"), 5);
        FAIL() << "the limit holds for staged bytes too";
    } catch (const InputError& error) {
        EXPECT_EQ(error.file(), In("a01.scr").string()) << "the error names the file, not its staging file";
    }
}

TEST_F(TransactionTest, AFileWrittenWithItsOwnBytesIsLeftAloneAndANoChangeRecordsNothing)
{
    struct stat was {};
    ::stat(In("a01.scr").c_str(), &was);
    {
        Transaction change(lock, {"replace", "nothing"});
        change.Write(In("a01.scr"), AsBytes("script one"));
        // Removing a name that does not exist is accepted and counts as no change.
        change.Remove(In("missing.htm"));
        EXPECT_EQ(StagingFilesIn(dir.path()), std::vector<std::string>{});
        EXPECT_EQ(change.Commit(), 0u);
    }
    struct stat is {};
    ::stat(In("a01.scr").c_str(), &is);
    EXPECT_EQ(is.st_ino, was.st_ino) << "an unchanged file is not renamed over";
    EXPECT_EQ(JournalEntryCount(dir.path()), 0u);
    EXPECT_TRUE(ReadHistory(dir.path()).empty());
}

TEST_F(TransactionTest, AFileWrittenBackToWhatItWasDropsOutOfTheChange)
{
    Transaction change(lock, {"replace", "there and back"});
    change.Write(In("a01.scr"), AsBytes("changed"));
    change.Write(In("a02.scr"), AsBytes("changed"));
    // Back to the bytes on disk: a01.scr leaves the change, and its staging file goes with it.
    change.Write(In("a01.scr"), AsBytes("script one"));
    change.Write(In("new.htm"), AsBytes("new"));
    // new.htm did not exist before the transaction, so creating and removing it cancel out.
    change.Remove(In("new.htm"));
    change.Write(In("a02.scr"), AsBytes("changed twice"));
    EXPECT_EQ(change.ChangedFiles(), std::vector<std::string>{"a02.scr"});
    // a02.scr was staged twice, yet only the file for its latest bytes remains.
    EXPECT_EQ(StagingFilesIn(dir.path()).size(), 1u);
    EXPECT_EQ(change.Commit(), 1u);
    EXPECT_EQ(dir.ReadText("a02.scr"), "changed twice");
    const std::vector<HistoryEntry> history = ReadHistory(dir.path());
    ASSERT_EQ(history.size(), 1u);
    ASSERT_EQ(history[0].change.files.size(), 1u);
    EXPECT_EQ(history[0].change.files[0].after, FileVersion::Of(AsBytes("changed twice")));
}

TEST_F(TransactionTest, ATransactionDroppedWithoutCommitLeavesNoTrace)
{
    {
        Transaction change(lock, {"replace", "dropped"});
        change.Write(In("a01.scr"), AsBytes("changed"));
        change.Write(In("b.htm"), AsBytes("new"));
        change.Remove(In("a02.scr"));
    }
    // ImageOf would list a leftover staging file, so equality also shows that those are gone.
    EXPECT_EQ(ImageOf(dir.path()), before);
    EXPECT_EQ(JournalEntryCount(dir.path()), 0u);
}

TEST_F(TransactionTest, RecordsTheChangeWithItsVersionsAndKeepsBothAsFilesOfTheirOwn)
{
    struct stat old {};
    ::stat(In("a01.scr").c_str(), &old);
    Transaction change(lock, {"rename", "rename Haruto \xE2\x86\x92 Харуто"});
    change.Write(In("a01.scr"), AsBytes("script 1"));
    change.Write(In("a01.htm"), AsBytes("<page>"));
    change.Remove(In("update.log"));
    change.Commit();

    const std::vector<HistoryEntry> history = ReadHistory(dir.path());
    ASSERT_EQ(history.size(), 1u);
    const JournalManifest& recorded = history[0].change;
    EXPECT_EQ(history[0].state, ChangeState::Done);
    EXPECT_EQ(recorded.sequence, 1u);
    EXPECT_EQ(recorded.command, "rename");
    EXPECT_EQ(recorded.caption, "rename Haruto \xE2\x86\x92 Харуто");
    EXPECT_NEAR(static_cast<double>(recorded.time), static_cast<double>(::time(nullptr)), 60);
    ASSERT_EQ(recorded.files.size(), 3u);
    EXPECT_EQ(recorded.files[0].name, "a01.scr");
    EXPECT_EQ(recorded.files[0].before, FileVersion::Of(AsBytes("script one")));
    EXPECT_EQ(recorded.files[0].after, FileVersion::Of(AsBytes("script 1")));
    EXPECT_EQ(recorded.files[1].before, FileVersion::Absent());
    EXPECT_EQ(recorded.files[2].after, FileVersion::Absent());

    // The old version is a file of its own: an editor writing into the
    // working file does not change it, and undo refuses the file it no
    // longer recognises instead of overwriting the edit.
    const fs::path entry = dir / ".orvane" / "journal" / "0000000001";
    // A change's folder is named by its sequence, padded to ten digits, and each kept version by
    // the slot number in the manifest.
    const fs::path oldCopy = entry / "old" / std::to_string(recorded.files[0].slot);
    struct stat kept {};
    ASSERT_EQ(::stat(oldCopy.c_str(), &kept), 0);
    // Equal inodes would mean the journal had taken over the original file itself, so a program
    // still holding it open could write into the kept version.
    EXPECT_NE(kept.st_ino, old.st_ino);
    {
        // "r+" writes in place without truncating: the inode stays, and "EDIT" covers the first
        // four bytes of "script 1", which gives "EDITpt 1".
        std::FILE* live = std::fopen(In("a01.scr").c_str(), "r+");
        ASSERT_NE(live, nullptr);
        std::fputs("EDIT", live);
        std::fclose(live);
    }
    EXPECT_EQ(ReadWholeFile(oldCopy), ToBytes("script one"));
    EXPECT_THROW(UndoLastChange(lock), InputError);
    EXPECT_EQ(ReadWholeFile(In("a01.scr")), ToBytes("EDITpt 1"));
}

TEST_F(TransactionTest, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    ::chmod(In("a01.scr").c_str(), 0604);
    const mode_t mask = ::umask(077);
    Transaction change(lock, {"replace", "modes"});
    change.Write(In("a01.scr"), AsBytes("x"));
    change.Write(In("new.htm"), AsBytes("y"));
    change.Commit();
    ::umask(mask);
    struct stat info {};
    ::stat(In("a01.scr").c_str(), &info);
    // Applying the mask here would have turned 0604 into 0600.
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    ::stat(In("new.htm").c_str(), &info);
    // A usual creation mode of 0666 less the mask 077 gives 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(TransactionTest, RefusesFilesOutsideTheFolderAndTargetsThatAreNotRegularFiles)
{
    TempDir elsewhere;
    fs::create_directory(dir / "sub");
    fs::create_symlink(elsewhere / "secret", dir / "link.scr");
    ::mkfifo(In("pipe.scr").c_str(), 0644);
    Transaction change(lock, {"replace", "refusals"});
    change.Write(In("a01.scr"), AsBytes("kept in the change"));
    // In order: another folder, a subfolder, the journal's own folder, a link, a FIFO, a
    // directory, and a name shaped like a staging file.
    for (const fs::path& refused : {elsewhere / "a.scr", dir / "sub" / "a.scr", dir / ".orvane", In("link.scr"),
                                    In("pipe.scr"), In("sub"), In(".a01.scr.orvane-AbC123")}) {
        EXPECT_THROW(change.Write(refused, AsBytes("x")), InputError) << refused;
    }
    EXPECT_THROW(change.Remove(In("link.scr")), InputError);
    // The link points at a file that was never made, so a write that followed the link would have
    // created it.
    EXPECT_FALSE(fs::exists(elsewhere / "secret"));
    EXPECT_TRUE(fs::is_symlink(In("link.scr")));
    EXPECT_EQ(fs::status(In("pipe.scr")).type(), fs::file_type::fifo);

    EXPECT_EQ(change.Commit(), 1u) << "a refused write leaves the rest of the change as it was";
    EXPECT_EQ(dir.ReadText("a01.scr"), "kept in the change");
}

TEST_F(TransactionTest, AcceptsTheFolderSpelledAnotherWay)
{
    fs::create_directory_symlink(dir.path(), dir / "alias");
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    Transaction change(lock, {"replace", "spellings"});
    change.Write("a01.scr", AsBytes("bare"));
    change.Write(dir / "alias" / "a02.scr", AsBytes("through a link to the folder"));
    // No "sub" exists here, so the system could not follow this path; the ".." has to be resolved
    // as text.
    change.Write(dir / "sub" / ".." / "update.log", AsBytes("dotted"));
    // The commit runs after the current folder is back, so it cannot depend on the folder in force
    // when the names were given.
    fs::current_path(cwd);
    change.Commit();
    EXPECT_EQ(dir.ReadText("a01.scr"), "bare");
    EXPECT_EQ(dir.ReadText("a02.scr"), "through a link to the folder");
    EXPECT_EQ(dir.ReadText("update.log"), "dotted");
}

TEST_F(TransactionTest, NumbersChangesInOrderAcrossTransactions)
{
    for (const char* text : {"1", "2", "3"}) {
        // Built anew in every pass, under the one lock held by the fixture; the sequence goes on
        // from the journal, starting at 1.
        Transaction change(lock, {"replace", text});
        change.Write(In("a01.scr"), AsBytes(text));
        change.Commit();
    }
    const std::vector<HistoryEntry> history = ReadHistory(dir.path());
    ASSERT_EQ(history.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(history[i].change.sequence, i + 1);
        EXPECT_EQ(history[i].change.caption, std::to_string(i + 1));
    }
}

}  // namespace
}  // namespace orvane
