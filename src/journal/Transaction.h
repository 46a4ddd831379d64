#pragma once

#include "base/FileStore.h"
#include "journal/FolderLock.h"
#include "journal/JournalEntry.h"
#include "journal/JournalManifest.h"
#include "journal/JournalOptions.h"

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// A change to the working folder that happens whole or not at all, survives
// a crash or a power cut, and can be undone. A command takes the folder
// lock, settles what a killed run left (Recover), opens a transaction,
// writes all its files through it and commits:
//
//     FolderLock lock = FolderLock::Lock(workDir, tellTheUserWeWait);
//     Recover(lock);
//     Transaction change(lock, {"rename", "rename Haruto → Харуто"});
//     change.Write(workDir / "a01.scr", script);   // staged, not yet visible
//     ... change.Read(workDir / "a01.scr") sees the staged bytes ...
//     change.Commit();                             // all files at once
//
// The journal (".orvane/journal/<sequence>/", see JournalEntry.h) keeps for
// every file the change replaces its old version and its new one, as files
// of their own (reflinks or copies, never links to the working file's inode,
// which an editor may write into; see KeptCopies.h), and a manifest (JournalManifest.h): sequence, time,
// command, caption, and each file's name with its old and new size and
// hash, or "absent". The commit goes in this order:
//
//   1. Write stages each new version as a hidden file beside its target and
//      keeps old and new in the journal. The folder is untouched.
//   2. Commit writes the manifest,
//   3. syncs everything written so far in one round (syncfs, or fdatasync of
//      each file): from here on both versions of every file are on the disk,
//   4. renames each staged file over its target (or removes the target),
//   5. syncs the folder once, so that the renames are on the disk,
//   6. writes the state "done" and syncs it: the change is in the history.
//
// Why a crash anywhere leaves the folder exactly before or exactly after:
// before step 4 no target has changed, and recovery drops the change (and
// the staged files). Once a rename is visible, step 3 is complete, so every
// new version is whole on the disk and recovery renames the rest into place
// (roll forward); so a failure after the first rename, too, is a change
// made, never one dropped halfway. Recovery tells the two apart by the files themselves: a
// target whose size and hash are its new version's means renames began.
// Every recovery step is idempotent, so a crash during recovery is
// recovered by running it again. Undo and redo (JournalHistory.h) write
// their intent durably first ("undoing", "redoing") and are finished the
// same way.
//
// A file written with its current bytes is left alone: no rename, no record.
// A transaction that changes nothing records nothing. Destroyed without
// Commit, a transaction removes everything it staged. A failed write while
// staging (a full disk, a file too large, IoError) abandons the whole
// transaction at once: everything staged is removed, later writes and the
// commit are refused, and the folder stays exactly as it was. A refused
// target (InputError: outside the folder, a link, a FIFO) stages nothing
// for that file and leaves the rest of the transaction as it was.
class Transaction final : public FileStore {
public:
    struct Description {
        std::string command;  // the operation's plain name
        std::string caption;  // what the history shows
    };

    Transaction(const FolderLock& lock, Description description, JournalOptions options = {});
    ~Transaction() override;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Stages `bytes` as the new content of `file`, which must lie directly in
    // the locked folder (an InputError otherwise). A target that is not a
    // regular file, or cannot be written, is refused.
    void Write(const std::filesystem::path& file, ByteView bytes) override;
    // Stages the removal of `file`; nothing when it does not exist.
    void Remove(const std::filesystem::path& file);

    // What the command sees: a staged version, or else the file itself.
    Bytes Read(const std::filesystem::path& file, std::size_t limit = SIZE_MAX) const override;
    bool CanOpenForReading(const std::filesystem::path& file) const override;

    // The bare names of the files the commit will change, in staging order.
    std::vector<std::string> ChangedFiles() const;

    // Makes every staged change visible at once and durable, and records it
    // in the history. Returns the number of files changed (0: nothing was
    // recorded). A failure before the first rename leaves the folder as it
    // was and is raised. Once a file is replaced the change is committed: a
    // later failure (a rename, the folder's sync, the "done" state) is not
    // raised; the change is finished from the journal at once where it can
    // be, else by the next Recover, and warning() says what happened.
    std::size_t Commit();

    // After a commit that was made in spite of a failure: what the user is
    // to be told. Empty otherwise.
    const std::string& warning() const { return warning_; }

    // Removes everything staged; the folder stays as it was.
    void Abort();

private:
    struct Staged {
        FileChange change;
        std::filesystem::path target;
        std::optional<std::filesystem::path> staging;  // the new version beside the target
        std::optional<mode_t> mode;                    // the old file's, which the new one keeps
    };

    std::string NameInFolder(const std::filesystem::path& file) const;
    const Staged* Find(const std::string& name) const;
    const JournalEntry& Entry();
    Staged* Begin(const std::string& name, std::optional<ByteView> bytes);
    void StageNewVersion(Staged& staged, ByteView bytes);
    void DropNewVersion(Staged& staged);
    void DropChange(const std::string& name);
    void Guarded(const std::function<void()>& step);
    void WriteManifestAndSync();
    void RenameAll();
    void FinishAfterFailure(const std::exception& failure);

    std::filesystem::path folder_;
    Description description_;
    JournalOptions options_;
    std::optional<std::filesystem::path> journal_;
    std::optional<JournalEntry> entry_;
    std::optional<JournalManifest> manifest_;
    std::vector<Staged> staged_;
    std::map<std::string, std::size_t> byName_;
    std::uint32_t nextSlot_ = 0;
    std::vector<std::filesystem::path> copiedFiles_;  // kept copies that hold new data
    std::size_t renamed_ = 0;                         // files replaced by the commit's renames so far
    std::string warning_;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace orvane
