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
// file, so that a refused process can say who holds it. The lock is
// advisory: it binds every Orvane, not other programs.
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

    FolderLock(FolderLock&&) noexcept = default;
    FolderLock& operator=(FolderLock&&) noexcept = default;
    ~FolderLock();

    // The working folder, absolute.
    const std::filesystem::path& folder() const { return folder_; }

private:
    FolderLock(std::filesystem::path folder, FileDescriptor fd);
    void WriteHolder() const;

    std::filesystem::path folder_;
    FileDescriptor fd_;
};

}  // namespace orvane
