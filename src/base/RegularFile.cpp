/*
 * Opens, reads and writes regular files through POSIX calls, and makes the staging names from
 * which a target can be replaced. A read starts with an open that checks the descriptor itself,
 * and ReadOpenedFile then relies on the size taken at that moment. Both staging functions draw
 * names until the kernel accepts one that is not taken; the rename is left to the caller. A wrong
 * kind of file or one over the limit raises InputError, a failed system call IoError.
 */
#include "base/RegularFile.h"

#include "base/Errors.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStagingMark = ".orvane-";
constexpr std::size_t kStagingSuffixSize = 6;
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A clash of six random letters is rare; a hundred in a row means the
// folder is full of our names, and giving up beats looping.
constexpr int kStagingAttempts = 100;

InputError NotARegularFile(const fs::path& file, mode_t mode, std::string_view action)
{
    return InputError(file, "is " + FileKindName(mode) + ", not a regular file; it was not " + std::string(action));
}

// getrandom may deliver fewer bytes than asked or be interrupted, so the loop goes on until all
// six are there. Each byte picks a letter by its remainder: 70 % 62 = 8 gives 'I'. The slight
// favour this shows the first letters does not matter, since a clash only costs another attempt.
std::string RandomSuffix()
{
    std::array<unsigned char, kStagingSuffixSize> noise{};
    std::size_t got = 0;
    while (got < noise.size()) {
        const ssize_t n = ::getrandom(noise.data() + got, noise.size() - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw IoError("getrandom", errno);
        got += static_cast<std::size_t>(n);
    }
    std::string suffix;
    for (const unsigned char byte : noise) suffix.push_back(kSuffixLetters[byte % kSuffixLetters.size()]);
    return suffix;
}

// The name lies in the target's own folder because a rename cannot cross file systems. A bare
// "a.txt" has no parent path, so "." stands in and the result looks like "./.a.txt.orvane-AbC123".
fs::path StagingCandidate(const fs::path& target)
{
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string name(1, '.');
    name += target.filename().string();
    name += kStagingMark;
    name += RandomSuffix();
    return dir / name;
}

}  // namespace

std::string FileKindName(mode_t mode)
{
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISREG(mode)) return "a regular file";
    return "a special file";
}

std::optional<OpenedFile> OpenRegularFileIfPresent(const fs::path& file)
{
    OpenedFile opened;
    // Without O_NONBLOCK the open of a FIFO would wait for a writer before fstat could tell what
    // it is.
    opened.fd = FileDescriptor(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!opened.fd.valid()) {
        // Saved first, because the lstat below may overwrite errno.
        const int error = errno;
        if (error == ENOENT) return std::nullopt;
        // O_NOFOLLOW on a link fails with ELOOP, a socket cannot be opened
        // (ENXIO): where the name is not a regular file, say what it is.
        struct stat what {};
        // This lstat only chooses the message, as the open has already failed. When it fails too
        // or finds a regular file, the error of the open is reported.
        if (::lstat(file.c_str(), &what) == 0 && !S_ISREG(what.st_mode)) {
            throw NotARegularFile(file, what.st_mode, "read");
        }
        throw IoError(file, error);
    }
    if (::fstat(opened.fd.get(), &opened.info) != 0) throw IoError(file, errno);
    if (!S_ISREG(opened.info.st_mode)) throw NotARegularFile(file, opened.info.st_mode, "read");
    return opened;
}

OpenedFile OpenRegularFile(const fs::path& file)
{
    std::optional<OpenedFile> opened = OpenRegularFileIfPresent(file);
    if (!opened) throw IoError(file, ENOENT);
    return std::move(*opened);
}

Bytes ReadOpenedFile(const OpenedFile& opened, const fs::path& file, std::size_t limit)
{
    const auto size = static_cast<std::uintmax_t>(opened.info.st_size);
    // Compared in the wide type before the cast to size_t and before the buffer is allocated.
    if (size > limit) {
        throw InputError(file, "the file is " + TooLongForTheBuffer(size, limit));
    }
    Bytes bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(opened.fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw IoError(file, errno);
        }
        // The file ended before the size fstat gave; the check after the loop turns the short read
        // into an error.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (done != bytes.size()) throw IoError(file, "the file changed while it was read");
    return bytes;
}

std::optional<struct stat> ExistingRegularFile(const fs::path& file)
{
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw IoError(file, errno);
    }
    if (!S_ISREG(info.st_mode)) throw NotARegularFile(file, info.st_mode, "replaced");
    return info;
}

void WriteAll(int fd, ByteView bytes, const fs::path& file)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so each round continues behind what was accepted.
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw IoError(file, errno);
        }
        done += static_cast<std::size_t>(put);
    }
}

StagingFile CreateStagingFile(const fs::path& target, mode_t mode)
{
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
        StagingFile staging{StagingCandidate(target), FileDescriptor()};
        staging.fd =
            FileDescriptor(::open(staging.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (staging.fd.valid()) return staging;
        // Only a taken name is worth another draw; a missing folder or a refused permission would
        // fail for every name. The error names the target, as the staging name means nothing to
        // the user.
        if (errno != EEXIST) throw IoError(target, errno);
    }
    throw IoError(target, EEXIST);
}

fs::path LinkAsStagingFile(const fs::path& source, const fs::path& target)
{
    // linkat never replaces an existing name but fails with EEXIST, so the same retry works here
    // as in CreateStagingFile.
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
        fs::path staging = StagingCandidate(target);
        // Flags 0: a link names the file itself, never what a link points to.
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, staging.c_str(), 0) == 0) return staging;
        if (errno != EEXIST) throw IoError(target, errno);
    }
    throw IoError(target, EEXIST);
}

bool IsStagingFileName(std::string_view name)
{
    // The shortest match has a dot, one character of target name, the mark of 8 and the suffix of
    // 6: 16 in all.
    if (name.size() < 1 + kStagingMark.size() + kStagingSuffixSize + 1 || name[0] != '.') return false;
    // Counted from the end, so a target name that itself contains the mark is still recognised. In
    // ".a.orvane-AbC123" the mark begins at 16 - 6 - 8 = 2.
    const std::size_t mark = name.size() - kStagingSuffixSize - kStagingMark.size();
    if (name.substr(mark, kStagingMark.size()) != kStagingMark) return false;
    for (const char c : name.substr(name.size() - kStagingSuffixSize)) {
        if (kSuffixLetters.find(c) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace orvane
