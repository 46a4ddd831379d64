/*
 * Guards a working folder with flock on a file in its state folder, where the exclusive holder
 * also leaves its PID. Each way of locking makes the folder absolute, opens and checks the lock
 * file, takes the flock with or without waiting, and hands the descriptor to a FolderLock.
 * Exclusive holders then write their PID, while shared ones write nothing. The waiting exclusive
 * lock tries without waiting first, so that it can report the holder before it blocks.
 */
#include "journal/FolderLock.h"

#include "base/Errors.h"
#include "base/RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <thread>

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockFileName = "lock";

// The holder writes its PID just after it takes the lock; a process refused
// in between finds the file empty and looks again a few times.
constexpr int kHolderReadAttempts = 50;
constexpr auto kHolderReadPause = std::chrono::milliseconds(2);

fs::path AbsoluteFolder(const fs::path& folder)
{
    fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : folder).lexically_normal();
    // A trailing slash leaves an empty last name: "/game/" becomes "/game", while "/" has no
    // relative part and stays as it is.
    if (absolute.has_relative_path() && absolute.filename().empty()) absolute = absolute.parent_path();
    return absolute;
}

// The lock file is opened without following a link, and must be a regular
// file with no other name: the holder truncates it and writes its PID into
// it, and a lock file made a hard link to a file elsewhere would have that
// file overwritten. On a read-only folder an existing lock file is opened
// for reading, which is enough for a shared lock.
FileDescriptor OpenLockFile(const fs::path& folder, bool shared)
{
    const fs::path file = StateFolder(folder) / kLockFileName;
    FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    if (!fd.valid() && shared && (errno == EROFS || errno == EACCES)) {
        fd = FileDescriptor(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    }
    if (!fd.valid()) {
        // Kept before lstat can change errno. The lstat only looks for a clearer message, such as
        // a link refused by O_NOFOLLOW.
        const int error = errno;
        struct stat what {};
        if (::lstat(file.c_str(), &what) == 0 && !S_ISREG(what.st_mode)) {
            throw InputError(file, "is " + FileKindName(what.st_mode) + ", not a regular file; it cannot be the lock");
        }
        throw IoError(file, error);
    }
    struct stat info {};
    // A successful open does not prove a regular file, since a FIFO can be opened too; fstat
    // judges the very file that will be locked.
    if (::fstat(fd.get(), &info) != 0) throw IoError(file, errno);
    if (!S_ISREG(info.st_mode)) {
        throw InputError(file, "is " + FileKindName(info.st_mode) + ", not a regular file; it cannot be the lock");
    }
    if (info.st_nlink != 1) {
        throw InputError(file, "has " + std::to_string(info.st_nlink) +
                                   " names (a hard link); it cannot be the lock, whose holder writes into it");
    }
    return fd;
}

// The newline marks a complete PID: "1234\n" gives 1234, while a cut-off "12" gives 0 instead of a
// wrong process.
pid_t ReadHolderOnce(int fd)
{
    // One byte less than the buffer is read, so a zero remains after the text and `*end` can be
    // read even when no newline came.
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof(text) - 1, 0);
    if (got <= 0) return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text, text + got, pid);
    if (error != std::errc() || end == text || *end != '\n') return 0;
    return pid;
}

// Gives up with 0 after 50 pauses of 2 ms, about 100 ms. Readers write no PID, so a lock refused
// because of them can take this whole time.
pid_t ReadHolder(int fd)
{
    for (int attempt = 0; attempt < kHolderReadAttempts; ++attempt) {
        if (const pid_t pid = ReadHolderOnce(fd)) return pid;
        std::this_thread::sleep_for(kHolderReadPause);
    }
    return 0;
}

}  // namespace

fs::path StateFolder(const fs::path& folder)
{
    const fs::path state = (folder.empty() ? fs::path(".") : folder) / kStateFolderName;
    // An existing name is accepted here and judged below by lstat, which does not follow a link,
    // so a link to a folder is refused too.
    if (::mkdir(state.c_str(), 0755) != 0 && errno != EEXIST) throw IoError(state, errno);
    struct stat info {};
    if (::lstat(state.c_str(), &info) != 0) throw IoError(state, errno);
    if (!S_ISDIR(info.st_mode)) {
        throw InputError(state, "is " + FileKindName(info.st_mode) + ", not a folder; the tool keeps its state there");
    }
    return state;
}

FolderLock::FolderLock(fs::path folder, FileDescriptor fd, bool shared)
    : folder_(std::move(folder)), fd_(std::move(fd)), shared_(shared)
{
}

// A shared lock wrote no PID and leaves the file alone. The descriptor is a member, so it is
// closed only after this body has run.
FolderLock::~FolderLock()
{
    // The PID goes before the lock does, so that nobody reads a stale one.
    if (fd_.valid() && !shared_) (void)::ftruncate(fd_.get(), 0);
}

std::optional<FolderLock> FolderLock::TryLockShared(const fs::path& folder)
{
    const fs::path absolute = AbsoluteFolder(folder);
    FileDescriptor fd = OpenLockFile(absolute, true);
    while (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) throw IoError(absolute / kStateFolderName / kLockFileName, errno);
        // Only EWOULDBLOCK means that a writer holds the lock; other errors are raised, and an
        // interrupted call is repeated.
        return std::nullopt;
    }
    return FolderLock(absolute, std::move(fd), true);
}

FolderLock FolderLock::LockShared(const fs::path& folder)
{
    const fs::path absolute = AbsoluteFolder(folder);
    FileDescriptor fd = OpenLockFile(absolute, true);
    while (::flock(fd.get(), LOCK_SH) != 0) {
        if (errno != EINTR) throw IoError(absolute / kStateFolderName / kLockFileName, errno);
    }
    return FolderLock(absolute, std::move(fd), true);
}

void FolderLock::Share()
{
    if (shared_) return;
    (void)::ftruncate(fd_.get(), 0);
    while (::flock(fd_.get(), LOCK_SH) != 0) {
        if (errno != EINTR) throw IoError(folder_ / kStateFolderName / kLockFileName, errno);
    }
    // Set only once the shared lock is held; from then on the destructor no longer empties the
    // file.
    shared_ = true;
}

std::optional<FolderLock> FolderLock::TryLock(const fs::path& folder, pid_t* holder)
{
    const fs::path absolute = AbsoluteFolder(folder);
    FileDescriptor fd = OpenLockFile(absolute, false);
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) throw IoError(absolute / kStateFolderName / kLockFileName, errno);
        // The lock is advisory, so the refused descriptor can still read the holder's PID.
        if (holder) *holder = ReadHolder(fd.get());
        return std::nullopt;
    }
    // The object exists before the PID is written, so an error in WriteHolder still releases the
    // lock.
    FolderLock lock(absolute, std::move(fd), false);
    lock.WriteHolder();
    return lock;
}

FolderLock FolderLock::Lock(const fs::path& folder, const std::function<void(pid_t holder)>& onWait)
{
    pid_t holder = 0;
    if (std::optional<FolderLock> lock = TryLock(folder, &holder)) return std::move(*lock);
    // The holder may finish before the flock below, or another process may get in first; the
    // blocking call copes with both, and `onWait` is not called again.
    if (onWait) onWait(holder);
    const fs::path absolute = AbsoluteFolder(folder);
    FileDescriptor fd = OpenLockFile(absolute, false);
    while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR) throw IoError(absolute / kStateFolderName / kLockFileName, errno);
    }
    FolderLock lock(absolute, std::move(fd), false);
    lock.WriteHolder();
    return lock;
}

void FolderLock::WriteHolder() const
{
    const std::string text = std::to_string(::getpid()) + "\n";
    const fs::path file = folder_ / kStateFolderName / kLockFileName;
    // Emptied first, since "99\n" written over "12345\n" would leave "99\n45\n".
    if (::ftruncate(fd_.get(), 0) != 0) throw IoError(file, errno);
    if (::pwrite(fd_.get(), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        throw IoError(file, errno);
    }
}

}  // namespace orvane
