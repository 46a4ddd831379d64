#include "base/FileIo.h"

#include "base/Errors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace fs = std::filesystem;

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

void ReadFully(int fd, std::uint8_t* data, std::size_t size, const fs::path& file)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw IoError(file, errno);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (done != size) throw IoError(file, "the file changed while it was read");
}

void WriteFully(int fd, ByteView bytes, const fs::path& file)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw IoError(file, errno);
        }
        done += static_cast<std::size_t>(put);
    }
}

// The temporary file beside `file`: hidden, with a unique suffix that
// mkostemp fills in. The name is built by appending rather than with
// "." + name, whose inlined insert g++ 12 misreads as an overlapping copy.
std::string TemporaryNamePattern(const fs::path& file)
{
    std::string name(".");
    name += file.filename().string();
    name += ".orvane-XXXXXX";
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return (dir / name).string();
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

Bytes ReadWholeFile(const fs::path& file, std::size_t limit)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw IoError(file, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw IoError(file, errno);
    if (S_ISDIR(info.st_mode)) throw IoError(file, EISDIR);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > limit) {
        throw InputError(file, "the file is " + TooLongForTheBuffer(size, limit));
    }
    Bytes bytes(static_cast<std::size_t>(size));
    ReadFully(fd.get(), bytes.data(), bytes.size(), file);
    return bytes;
}

void WriteWholeFile(const fs::path& file, ByteView bytes)
{
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    if (exists && ::access(file.c_str(), W_OK) != 0) throw IoError(file, errno);
    if (exists && S_ISDIR(old.st_mode)) throw IoError(file, EISDIR);

    std::string pattern = TemporaryNamePattern(file);
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) throw IoError(file, errno);
    const fs::path temporary = pattern;
    try {
        mode_t mode = 0666;
        if (exists) {
            mode = old.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        if (::fchmod(fd.get(), mode) != 0) throw IoError(file, errno);
        WriteFully(fd.get(), bytes, file);
        if (::close(fd.release()) != 0) throw IoError(file, errno);
        if (::rename(temporary.c_str(), file.c_str()) != 0) throw IoError(file, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

bool CanOpenForReading(const fs::path& file)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    return fd.get() >= 0;
}

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one back-tracking point for "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<DirEntry> SearchDirectory(const fs::path& dir, std::string_view pattern)
{
    std::vector<DirEntry> found;
    std::error_code error;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, error);
    if (error) throw IoError(dir, error.value());
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code statError;
        const fs::file_status status = entry.symlink_status(statError);
        if (statError || !fs::is_regular_file(status)) continue;
        if (!MatchesPattern(name, pattern)) continue;
        const std::uintmax_t size = entry.file_size(statError);
        if (statError) continue;
        found.push_back({name, size});
    }
    std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return found;
}

}  // namespace orvane
