#pragma once

#include "base/Bytes.h"
#include "journal/JournalManifest.h"
#include "base/RegularFile.h"

#include <sys/types.h>

#include <filesystem>

namespace orvane {

// The journal keeps every version of a file a change replaces or writes.
// The tool only ever replaces a file by renaming a new one over it, never by
// writing into it, so a version never changes once written: a second name
// for its inode (a hard link) keeps it at no cost. Where the file system
// cannot link (FAT, some network shares), the bytes are copied instead, and
// a copy must be synced before it is relied on.

// The version `file` is now: absent, or its size and hash. A name that is
// not a regular file is refused with an InputError.
FileVersion CurrentVersion(const std::filesystem::path& file);

// Reads an opened file through once: its version, and whether its bytes
// equal `candidate`.
struct ScannedFile {
    FileVersion version;
    bool equalsCandidate = false;
};
ScannedFile ScanOpenedFile(const OpenedFile& opened, ByteView candidate, const std::filesystem::path& file);

// Keeps the file opened under `name` as `copy`: a link to the very inode
// that was opened, or a copy of its bytes. True when bytes were copied.
bool KeepOpenedFile(const OpenedFile& opened, const std::filesystem::path& name, const std::filesystem::path& copy);

// Keeps `file`, whose bytes are `bytes`, as `copy`. True when copied.
bool KeepWrittenFile(const std::filesystem::path& file, ByteView bytes, const std::filesystem::path& copy);

// Creates `file` (it must not exist) holding `bytes`, with `mode`.
void WriteNewFile(const std::filesystem::path& file, ByteView bytes, mode_t mode);

// A kept copy put beside `target` under a staging name, ready to be renamed
// over it: linked where possible, else copied (then `copied` is true and it
// must be synced).
struct PlacedCopy {
    std::filesystem::path staging;
    bool copied = false;
};
PlacedCopy PlaceCopyBeside(const std::filesystem::path& copy, const std::filesystem::path& target);

}  // namespace orvane
