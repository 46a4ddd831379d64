#include "journal/KeptCopies.h"

#include "base/ContentHash.h"
#include "base/Errors.h"

#include <fcntl.h>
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
        const ssize_t got = ::pread(fd, chunk.data(), want, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IoError(file, errno);
        if (got == 0) throw IoError(file, "the file changed while it was read");
        take(ByteView(chunk.data(), static_cast<std::size_t>(got)));
        done += static_cast<std::uint64_t>(got);
    }
}

bool SameInode(const struct stat& a, const fs::path& file)
{
    struct stat b {};
    return ::lstat(file.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void CopyOpenedFile(const OpenedFile& opened, const fs::path& name, const fs::path& copy)
{
    FileDescriptor out(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid()) throw IoError(copy, errno);
    try {
        ReadChunks(opened.fd.get(), static_cast<std::uint64_t>(opened.info.st_size), name,
                   [&](ByteView bytes) { WriteAll(out.get(), bytes, copy); });
        if (::fchmod(out.get(), opened.info.st_mode & 07777) != 0) throw IoError(copy, errno);
        if (const int error = out.Close()) throw IoError(copy, error);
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

bool KeepOpenedFile(const OpenedFile& opened, const fs::path& name, const fs::path& copy)
{
    // A link by name, then a check that it reached the inode that was opened
    // and read: the name could have been replaced in between.
    if (::linkat(AT_FDCWD, name.c_str(), AT_FDCWD, copy.c_str(), 0) == 0) {
        if (SameInode(opened.info, copy)) return false;
        ::unlink(copy.c_str());
    }
    CopyOpenedFile(opened, name, copy);
    return true;
}

bool KeepWrittenFile(const fs::path& file, ByteView bytes, const fs::path& copy)
{
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, copy.c_str(), 0) == 0) return false;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) throw IoError(file, errno);
    WriteNewFile(copy, bytes, info.st_mode & 07777);
    return true;
}

void WriteNewFile(const fs::path& file, ByteView bytes, mode_t mode)
{
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid()) throw IoError(file, errno);
    try {
        WriteAll(out.get(), bytes, file);
        if (::fchmod(out.get(), mode) != 0) throw IoError(file, errno);
        if (const int error = out.Close()) throw IoError(file, error);
    } catch (...) {
        ::unlink(file.c_str());
        throw;
    }
}

PlacedCopy PlaceCopyBeside(const fs::path& copy, const fs::path& target)
{
    try {
        return {LinkAsStagingFile(copy, target), false};
    } catch (const IoError&) {
        // The file system cannot link: copy the bytes instead.
    }
    const OpenedFile opened = OpenRegularFile(copy);
    StagingFile staging = CreateStagingFile(target, 0600);
    try {
        ReadChunks(opened.fd.get(), static_cast<std::uint64_t>(opened.info.st_size), copy,
                   [&](ByteView bytes) { WriteAll(staging.fd.get(), bytes, target); });
        if (::fchmod(staging.fd.get(), opened.info.st_mode & 07777) != 0) throw IoError(target, errno);
        if (const int error = staging.fd.Close()) throw IoError(target, error);
    } catch (...) {
        ::unlink(staging.path.c_str());
        throw;
    }
    return {staging.path, true};
}

}  // namespace orvane
