#pragma once

#include "base/Bytes.h"
#include "base/FileDescriptor.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The tool reads and replaces regular files only. A name it is given (typed,
// read from a file, found in the folder) may stand for a symbolic link, a
// FIFO, a device or a folder; following a link would copy a file from
// anywhere into the folder, and opening a FIFO would hang the tool. So every
// read opens the name without following a link and without blocking, and
// looks at what it opened (fstat on the descriptor, never a stat before the
// open, which another process could outrun); every write looks at what the
// name stands for now and refuses anything but a regular file or nothing.

// An open regular file and what fstat said of it.
struct OpenedFile {
    FileDescriptor fd;
    struct stat info {};
};

// Opens `file` for reading with O_RDONLY|O_NOFOLLOW|O_NONBLOCK|O_CLOEXEC.
// A symbolic link, FIFO, device, socket or folder is refused with an
// InputError naming the file; any other failure raises IoError.
OpenedFile OpenRegularFile(const std::filesystem::path& file);

// The same, but a file that does not exist gives nothing.
std::optional<OpenedFile> OpenRegularFileIfPresent(const std::filesystem::path& file);

// Reads the whole of an opened file; a file longer than `limit` is refused
// with an InputError before anything is read.
Bytes ReadOpenedFile(const OpenedFile& opened, const std::filesystem::path& file, std::size_t limit = SIZE_MAX);

// What `file` stands for now, not following a link: nothing, or a regular
// file (its lstat). Anything else is refused with an InputError naming it:
// the tool never replaces a link, a FIFO, a device or a folder.
std::optional<struct stat> ExistingRegularFile(const std::filesystem::path& file);

// "a symbolic link", "a FIFO", ... for a file type in st_mode.
std::string FileKindName(mode_t mode);

// Writes all of `bytes` to `fd`; failures raise IoError naming `file`.
void WriteAll(int fd, ByteView bytes, const std::filesystem::path& file);

// A staging file: a new, empty, hidden file beside a target, which the
// writer fills and then renames over the target. Its name is
// ".<target name>.orvane-XXXXXX" (six letters or digits drawn at random), so
// that a file left behind by a killed process is recognised as ours.
struct StagingFile {
    std::filesystem::path path;
    FileDescriptor fd;
};

// Creates a staging file beside `target` with O_CREAT|O_EXCL|O_NOFOLLOW, so
// that it is always a new file of our own, never a name someone prepared.
// `mode` is applied less the umask, as for any new file.
StagingFile CreateStagingFile(const std::filesystem::path& target, mode_t mode = 0666);

// Gives the existing file `source` a second name, a fresh staging name
// beside `target`, so that it can be renamed over the target without copying
// a byte. Raises IoError when the file system cannot link.
std::filesystem::path LinkAsStagingFile(const std::filesystem::path& source, const std::filesystem::path& target);

// True for a name of the staging pattern above.
bool IsStagingFileName(std::string_view name);

}  // namespace orvane
