#pragma once

#include "base/Errors.h"
#include "base/FileIo.h"
#include "journal/FolderLock.h"
#include "journal/Transaction.h"
#include "shell/AppState.h"
#include "shell/Shell.h"

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Another process holds the folder lock and the command did not wait for it.
class FolderBusy : public Error {
public:
    FolderBusy(const std::filesystem::path& folder, pid_t holder);
    pid_t holder() const { return holder_; }

private:
    pid_t holder_ = 0;
};

// "another Orvane (pid 1234) is changing this folder"
std::string FolderBusyText(pid_t holder);

// One command that writes, as one change of the working folder: it takes
// the folder lock (asking the shell whether to wait when another process
// holds it), settles what a killed run left (Recover), and opens a
// Transaction that the state's file store points at, so that every read and
// write of the command goes through it. Commit() makes all of it visible at
// once; leaving without Commit() (a failure, a refusal) drops everything
// staged, and the folder stays exactly as it was.
//
// A command run inside another one (the pages after "Unpack all mes") joins
// the open change: its FolderChange takes no lock and its Commit() does
// nothing, the outer command commits the whole. Inside a BufferedChange
// (shell/BufferedChange.h) a joined change is one step of it: its Commit()
// keeps its writes in the whole, leaving without Commit() drops them.
class BufferedChange;
class FolderChange {
public:
    FolderChange(AppState& state, Shell& shell, Transaction::Description description);
    ~FolderChange();
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;

    // Returns the number of files changed (0 for a joined change). A change
    // made although a step after its first rename failed is told to the
    // shell as a warning, and counts as made.
    std::size_t Commit();

private:
    void Close();

    AppState& state_;
    Shell& shell_;
    std::optional<FolderLock> lock_;
    std::optional<Transaction> change_;
    BufferedChange* step_ = nullptr;  // the buffered change this one is a step of
};

// One command that writes as one change of the working folder, as
// FolderChange, with every file it reads and writes kept in memory
// (BufferedChange) until Commit() stages each changed file once.
class BufferedFolderChange {
public:
    BufferedFolderChange(AppState& state, Shell& shell, Transaction::Description description);
    ~BufferedFolderChange();
    BufferedFolderChange(const BufferedFolderChange&) = delete;
    BufferedFolderChange& operator=(const BufferedFolderChange&) = delete;

    std::size_t Commit();

private:
    AppState& state_;
    FolderChange change_;
    FileStore* below_;
    std::unique_ptr<BufferedChange> buffer_;
};

// The folder lock for a command that writes without a transaction of its
// own (undo, redo): free, or waited for when the shell says so.
FolderLock TakeFolderLock(const std::filesystem::path& folder, Shell& shell);

// Recover under `lock`, telling the shell, as warnings, what the user must
// know of it (changes refused and moved aside, files kept, states that were
// unreadable, changes that could not be settled).
void RecoverAndTell(const FolderLock& lock, const AppState& state, Shell& shell);

// A command that reads and writes a file outside the journal (the page
// the file list writes for a script that has none, the kept original): for
// its whole life it holds the folder lock exclusive, after settling what a
// killed run left. Inside a change or another FolderWriting it does nothing.
class FolderWriting {
public:
    FolderWriting(AppState& state, Shell& shell);
    ~FolderWriting();
    FolderWriting(const FolderWriting&) = delete;
    FolderWriting& operator=(const FolderWriting&) = delete;

private:
    AppState& state_;
    std::optional<FolderLock> lock_;
};

// One command that only reads the folder (check, stats, export, history...):
// for its whole life it holds the folder lock shared, so that no writer
// changes the folder under it and it never reads half a change. When the
// lock is free it is first taken exclusive and what a killed run left is
// settled (RecoverAndTell); while a writer holds it, the shell is asked
// whether to wait (else FolderBusy). A folder where the lock cannot be
// made (read-only media) is read without it. Inside a change (state.files
// set, or state.folderLocked) it does nothing: the lock is held already.
class FolderReading {
public:
    FolderReading(const AppState& state, Shell& shell);
    FolderReading(const FolderReading&) = delete;
    FolderReading& operator=(const FolderReading&) = delete;

private:
    std::optional<FolderLock> lock_;
};

// At start-up: settles what a killed run left in the folder, when no other
// process holds its lock (that one recovers it itself). A folder where the
// lock cannot be made (read-only) is left as it is.
void RecoverIfFree(const AppState& state, Shell& shell);

// The directory search as the open change sees it: the files on the disk
// that match `pattern` and the ones the change created, less the ones it
// removed, sorted by name.
std::vector<DirEntry> SearchChangedFolder(const AppState& state, std::string_view pattern);
// The same search as `files` (a change, or nothing for the disk) sees it.
std::vector<DirEntry> SearchFolderThrough(const FileStore* files, const std::filesystem::path& folder,
                                          std::string_view pattern);

}  // namespace orvane
