#pragma once

#include "base/FileDescriptor.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace orvane {

// The tool's own state in a working folder lives in ".orvane/" (hidden, so
// the directory search passes over it): the lock and the journal.
inline constexpr const char* kStateFolderName = ".orvane";

// Creates "<folder>/.orvane" when missing and returns its path. A name
// ".orvane" that is a link or not a folder is refused with an InputError.
std::filesystem::path StateFolder(const std::filesystem::path& folder);

// The folder lock: one process at a time changes a working folder. It is an
// exclusive flock(2) on ".orvane/lock", held for a command's whole run
// (reads included, so that two processes cannot both read the same file and
// then both write it), and released when the object goes, or by the kernel
// when the process dies, however it dies. The holder writes its PID into the
// file, so that a refused process can say who holds it. Commands that only
// read hold it shared, so that they never read half a change and do not
// keep each other out. The lock is advisory: it binds every Orvane, not
// other programs. The lock file must be a regular file with one name.
//
// flock belongs to the open file: a second FolderLock on the same folder in
// the same process waits for the first like any other process would, and a
// child forked while the lock is held shares it until it exits or execs
// (the descriptor is close-on-exec).
class FolderLock {
public:
    // The lock, when no other process holds it; otherwise nothing, and
    // `holder` gets the holder's PID (0 when it could not be read).
    static std::optional<FolderLock> TryLock(const std::filesystem::path& folder, pid_t* holder = nullptr);

    // The lock, waiting as long as another process holds it. `onWait` is
    // called once, with the holder's PID, before the wait begins (not at all
    // when the lock is free), so that the user can be told: "another Orvane
    // (process 1234) is changing this folder; waiting…".
    static FolderLock Lock(const std::filesystem::path& folder, const std::function<void(pid_t holder)>& onWait = {});

    // The lock shared with other readers, when no process holds it
    // exclusive; otherwise nothing. A folder where the lock file can be
    // neither created nor opened raises IoError (EROFS, EACCES: read-only).
    static std::optional<FolderLock> TryLockShared(const std::filesystem::path& folder);
    // The same, waiting as long as a writer holds it.
    static FolderLock LockShared(const std::filesystem::path& folder);

    // Turns a held exclusive lock into a shared one (a reader that settled
    // the folder first). flock does this by dropping the lock and taking
    // it shared, so a waiting writer may come in between; this then waits
    // for it.
    void Share();
    bool shared() const { return shared_; }

    FolderLock(FolderLock&&) noexcept = default;
    FolderLock& operator=(FolderLock&&) noexcept = default;
    ~FolderLock();

    // The working folder, absolute.
    const std::filesystem::path& folder() const { return folder_; }

private:
    FolderLock(std::filesystem::path folder, FileDescriptor fd, bool shared);
    void WriteHolder() const;

    std::filesystem::path folder_;
    FileDescriptor fd_;
    bool shared_ = false;
};

}  // namespace orvane
