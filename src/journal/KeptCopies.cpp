/*
 * Reads file versions and makes the copies that undo and redo work from. Reading goes through one
 * chunked loop, used both to hash a file and to copy it where its blocks cannot be shared. New
 * files are created exclusively, filled, given their final mode and closed with the result
 * checked; if a step fails, the partial file is unlinked and the error passed on. Syncing is left
 * to the caller, who learns from the results whether bytes were copied or merely linked.
 */
#include "journal/KeptCopies.h"

#include "base/ContentHash.h"
#include "base/Errors.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunk = 1 << 20;

// Calls `take` on the bytes of `fd` from its start, a chunk at a time.
template <typename Take>
void ReadChunks(int fd, std::uint64_t size, const fs::path& file, Take&& take)
{
    Bytes chunk(static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunk)));
    std::uint64_t done = 0;
    while (done < size) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, chunk.size()));
        // Reading at an explicit offset leaves the descriptor's own position alone, so one opened
        // file can be scanned first and copied afterwards, both from byte 0.
        const ssize_t got = ::pread(fd, chunk.data(), want, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IoError(file, errno);
        // The size was taken when the file was opened, so an early end means it has shrunk since.
        // Bytes added past that size are not read.
        if (got == 0) throw IoError(file, "the file changed while it was read");
        take(ByteView(chunk.data(), static_cast<std::size_t>(got)));
        done += static_cast<std::uint64_t>(got);
    }
}

// Fills the new file `out` with the bytes of `in`: a reflink (the two
// share their blocks until either is written, where the file system can),
// else a copy.
void CloneOrCopy(int in, std::uint64_t size, int out, const fs::path& from, const fs::path& to)
{
    // Any failure of the clone, whatever its errno, falls through to the plain copy.
    if (::ioctl(out, FICLONE, in) == 0) return;
    ReadChunks(in, size, from, [&](ByteView bytes) { WriteAll(out, bytes, to); });
}

void CopyOpenedFile(const OpenedFile& opened, const fs::path& name, const fs::path& copy)
{
    // A failure is told of the working file: it is what could not be kept.
    FileDescriptor out(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid()) throw IoError(name, errno);
    try {
        CloneOrCopy(opened.fd.get(), static_cast<std::uint64_t>(opened.info.st_size), out.get(), name, name);
        // The mode given to open is cut down by the umask, while fchmod sets it exactly. Until the
        // bytes are in place the copy stays private to its owner.
        if (::fchmod(out.get(), opened.info.st_mode & 07777) != 0) throw IoError(name, errno);
        // Some file systems report a failed write only at close, so the result is checked while
        // the copy can still be dropped.
        if (const int error = out.Close()) throw IoError(name, error);
    } catch (...) {
        ::unlink(copy.c_str());
        throw;
    }
}

}  // namespace

FileVersion CurrentVersion(const fs::path& file)
{
    const std::optional<OpenedFile> opened = OpenRegularFileIfPresent(file);
    if (!opened) return FileVersion::Absent();
    return ScanOpenedFile(*opened, {}, file).version;
}

ScannedFile ScanOpenedFile(const OpenedFile& opened, ByteView candidate, const fs::path& file)
{
    const auto size = static_cast<std::uint64_t>(opened.info.st_size);
    ScannedFile scanned;
    // Only a candidate of equal size is compared, which also keeps memcmp within its bounds. Two
    // empty files count as equal, since no chunk is ever read for them. After a mismatch the flag
    // stays false, but the reading goes on because the hash needs every byte.
    scanned.equalsCandidate = size == candidate.size();
    ContentHash hash;
    std::uint64_t at = 0;
    ReadChunks(opened.fd.get(), size, file, [&](ByteView bytes) {
        hash.Add(bytes);
        if (scanned.equalsCandidate) {
            scanned.equalsCandidate = std::memcmp(bytes.data(), candidate.data() + at, bytes.size()) == 0;
        }
        at += bytes.size();
    });
    scanned.version = {true, size, hash.Finish()};
    return scanned;
}

void KeepOpenedFile(const OpenedFile& opened, const fs::path& name, const fs::path& copy)
{
    CopyOpenedFile(opened, name, copy);
}

bool KeepWrittenFile(const fs::path& file, ByteView bytes, const fs::path& copy, const fs::path& name)
{
    // A link shares the inode of `file`, so syncing `file` covers the data of both names; that is
    // why false tells the caller there is nothing more to sync.
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, copy.c_str(), 0) == 0) return false;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) throw IoError(name, errno);
    WriteNewFile(copy, bytes, info.st_mode & 07777, name);
    return true;
}

void WriteNewFile(const fs::path& file, ByteView bytes, mode_t mode, const fs::path& name)
{
    // O_EXCL refuses an existing name, and the unlink below is reached only after this open
    // succeeded, so a file that was already there is not removed.
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid()) throw IoError(name, errno);
    try {
        WriteAll(out.get(), bytes, name);
        if (::fchmod(out.get(), mode) != 0) throw IoError(name, errno);
        if (const int error = out.Close()) throw IoError(name, error);
    } catch (...) {
        ::unlink(file.c_str());
        throw;
    }
}

PlacedCopy PlaceCopyBeside(const fs::path& copy, const fs::path& target, bool mayLink)
{
    if (mayLink) {
        try {
            return {LinkAsStagingFile(copy, target), false};
        } catch (const IoError&) {
            // The file system cannot link: copy the bytes instead.
        }
    }
    const OpenedFile opened = OpenRegularFile(copy);
    StagingFile staging = CreateStagingFile(target, 0600);
    try {
        CloneOrCopy(opened.fd.get(), static_cast<std::uint64_t>(opened.info.st_size), staging.fd.get(), copy, target);
        // The staging file starts at 0600 and takes the mode of the kept copy, so the rename
        // brings back the permissions along with the bytes.
        if (::fchmod(staging.fd.get(), opened.info.st_mode & 07777) != 0) throw IoError(target, errno);
        if (const int error = staging.fd.Close()) throw IoError(target, error);
    } catch (...) {
        ::unlink(staging.path.c_str());
        throw;
    }
    return {staging.path, true};
}

}  // namespace orvane
