#pragma once

#include "base/Bytes.h"
#include "base/FileNames.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The one file layer of the tool. Binary files are read and written whole, in
// one block each. Every write replaces the file atomically: the bytes go to a
// hidden temporary file beside the target, which is then renamed over it, so
// a failure never leaves a half-written file and the old content stays whole.

// Reads the whole file. A file larger than `limit` bytes is refused with an
// InputError before anything is read. Failures raise IoError.
Bytes ReadWholeFile(const std::filesystem::path& file, std::size_t limit = SIZE_MAX);

// Replaces (or creates) `file` with `bytes`, atomically. An existing file that
// is not writable is refused like a failed open. Failures raise IoError.
void WriteWholeFile(const std::filesystem::path& file, ByteView bytes);

// True when the file exists and can be opened for reading.
bool CanOpenForReading(const std::filesystem::path& file);

struct DirEntry {
    std::string name;         // bare file name
    std::uintmax_t size = 0;  // size as the listing reports it
};

// The directory search every batch command uses: the regular files of `dir`
// whose names match `pattern` ("*" and "?" wildcards, letters matched without
// regard to case). Hidden files (names beginning with ".") and anything that
// is not a regular file (folders, links, devices) are passed over. The result
// is sorted by name, byte by byte, so every run visits files in one order.
std::vector<DirEntry> SearchDirectory(const std::filesystem::path& dir, std::string_view pattern);

// Wildcard match used by SearchDirectory.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace orvane
