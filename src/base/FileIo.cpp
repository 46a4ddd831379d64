/*
 * Reads, replaces and lists files, reporting failures as the tool's own errors. A write goes to a
 * staging file that is renamed over the target only after it is written and closed; on an
 * exception the staging file is unlinked and the target keeps its old content. Listing filters
 * names by wildcard before asking for types and sizes.
 */
#include "base/FileIo.h"

#include "base/Errors.h"
#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

Bytes ReadWholeFile(const fs::path& file, std::size_t limit)
{
    return ReadOpenedFile(OpenRegularFile(file), file, limit);
}

void WriteWholeFile(const fs::path& file, ByteView bytes)
{
    const std::optional<struct stat> old = ExistingRegularFile(file);
    // The rename needs write permission on the directory, not on the file, so a read-only file
    // would be replaced without this check.
    if (old && ::access(file.c_str(), W_OK) != 0) throw IoError(file, errno);

    StagingFile staging = CreateStagingFile(file);
    try {
        // Renaming brings the staging file's mode along, so the old permission bits are copied
        // first; 07777 masks off the file type.
        if (old && ::fchmod(staging.fd.get(), old->st_mode & 07777) != 0) throw IoError(file, errno);
        WriteAll(staging.fd.get(), bytes, file);
        // Closing before the rename lets a failed close still leave the old file in place.
        if (const int error = staging.fd.Close()) throw IoError(file, error);
        if (::rename(staging.path.c_str(), file.c_str()) != 0) throw IoError(file, errno);
    } catch (...) {
        ::unlink(staging.path.c_str());
        throw;
    }
}

bool CanOpenForReading(const fs::path& file)
{
    try {
        return OpenRegularFileIfPresent(file).has_value();
    } catch (const Error&) {
        return false;
    }
}

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one back-tracking point for "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    // On a mismatch the last "*" takes one more character and matching resumes after it: "*ab" on
    // "abab" first matches "ab", runs out of pattern, then succeeds with "*" covering "ab".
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
        // The name first, then the type the listing already gave (no call to
        // the file system), and only for a match the size, which needs one.
        if (name.empty() || name[0] == '.' || !MatchesPattern(name, pattern)) continue;
        std::error_code statError;
        // is_regular_file follows links, so links are ruled out first.
        if (entry.is_symlink(statError) || statError || !entry.is_regular_file(statError) || statError) continue;
        const std::uintmax_t size = entry.file_size(statError);
        // A file whose size cannot be read, such as one just deleted, is passed over without
        // failing the listing.
        if (statError) continue;
        found.push_back({name, size});
    }
    std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return found;
}

}  // namespace orvane
