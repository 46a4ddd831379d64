/*
 * Flushes collected files and folders to disk, by one syncfs per file system or by one call per
 * file and folder. Adding only stores a path; the round opens each path when it runs, clears
 * nothing afterwards, and stops at the first failure with an IoError, leaving the later paths
 * unsynced.
 */
#include "journal/DurableSync.h"

#include "base/Errors.h"
#include "base/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

namespace orvane {

namespace fs = std::filesystem;

namespace {

// O_NOFOLLOW refuses a link as the last name of the path, and O_NONBLOCK keeps the open from
// waiting on a FIFO.
FileDescriptor OpenForSync(const fs::path& path, int flags)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags));
    if (!fd.valid()) throw IoError(path, errno);
    return fd;
}

}  // namespace

void SyncRound::AddFile(const fs::path& file)
{
    files_.push_back(file);
}

void SyncRound::AddFolder(const fs::path& folder)
{
    folders_.push_back(folder);
}

void SyncRound::Run() const
{
    switch (method_) {
    case SyncMethod::FileSystem: RunFileSystem(); break;
    case SyncMethod::EachFile: RunEachFile(); break;
    case SyncMethod::None: break;
    }
}

void SyncRound::RunFileSystem() const
{
    // One syncfs per file system, found through the folders of the files.
    std::set<fs::path> folders(folders_.begin(), folders_.end());
    // A bare name such as "a.txt" has no parent path, so the current directory stands for it.
    for (const fs::path& file : files_) folders.insert(file.has_parent_path() ? file.parent_path() : fs::path("."));
    std::set<dev_t> synced;
    for (const fs::path& folder : folders) {
        FileDescriptor fd = OpenForSync(folder, O_DIRECTORY);
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0) throw IoError(folder, errno);
        // Two folders on one device have the same st_dev; the second insert reports false and its
        // syncfs is skipped.
        if (!synced.insert(info.st_dev).second) continue;
        if (::syncfs(fd.get()) != 0) throw IoError(folder, errno);
    }
}

void SyncRound::RunEachFile() const
{
    for (const fs::path& file : files_) {
        FileDescriptor fd = OpenForSync(file, 0);
        if (::fdatasync(fd.get()) != 0) throw IoError(file, errno);
    }
    for (const fs::path& folder : folders_) {
        FileDescriptor fd = OpenForSync(folder, O_DIRECTORY);
        if (::fsync(fd.get()) != 0) throw IoError(folder, errno);
    }
}

void SyncFolder(const fs::path& folder, SyncMethod method)
{
    if (method == SyncMethod::None) return;
    FileDescriptor fd = OpenForSync(folder, O_DIRECTORY);
    if (::fsync(fd.get()) != 0) throw IoError(folder, errno);
}

}  // namespace orvane
