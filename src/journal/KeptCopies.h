#pragma once

#include "base/Bytes.h"
#include "base/RegularFile.h"
#include "journal/JournalManifest.h"

#include <sys/types.h>

#include <filesystem>

namespace orvane {

// The journal keeps every version of a file a change replaces or writes.
// An old version is kept as a file of its own: a reflink where the file
// system has them (the blocks are shared until either file is written), else
// a copy; never a hard link to the working file. The tool replaces a file by
// renaming a new one over it, but an editor or another program may write
// into the working file, and a link would change the kept old version with
// it: undo would put back bytes that never were the old version. A new
// version may be a link to the file the tool wrote: an edit of the working
// file then changes it too, but such a file is no longer the new version,
// so undo refuses it, and every use of a kept copy checks its size and hash
// first. A copy is new data and is synced before it is relied on.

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

// Keeps the file opened under `name` as `copy`, a new file of its own.
void KeepOpenedFile(const OpenedFile& opened, const std::filesystem::path& name, const std::filesystem::path& copy);

// Keeps `file`, whose bytes are `bytes`, as `copy`: a link to it, or a copy
// where the file system cannot link (true then). Failures name `name`, the
// working file the copy is of.
bool KeepWrittenFile(const std::filesystem::path& file, ByteView bytes, const std::filesystem::path& copy,
                     const std::filesystem::path& name);

// Creates `file` (it must not exist) holding `bytes`, with `mode`; failures
// name `name`.
void WriteNewFile(const std::filesystem::path& file, ByteView bytes, mode_t mode, const std::filesystem::path& name);

// A kept copy put beside `target` under a staging name, ready to be renamed
// over it: with `mayLink`, a link to the kept copy where the file system can
// link; else (or where it cannot) a file of its own, which must be synced
// before the rename (`copied`).
struct PlacedCopy {
    std::filesystem::path staging;
    bool copied = false;
};
PlacedCopy PlaceCopyBeside(const std::filesystem::path& copy, const std::filesystem::path& target, bool mayLink);

}  // namespace orvane
