/*
 * Resolves the folder and the requested path to absolute paths without links, compares them as
 * text, and only then asks what kind of file is there, so a path outside the folder is turned away
 * before that.
 */
#include "base/PreviewPath.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace orvane {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Resolved(const fs::path& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

bool IsWithin(const std::string& path, const std::string& root)
{
    if (path == root) return true;
    // The closing slash keeps /a/book from matching /a/bookshelf; a root of / already ends in one.
    const std::string prefix = root.ends_with('/') ? root : root + '/';
    return path.starts_with(prefix);
}

}  // namespace

PreviewPath ResolvePreviewPath(const fs::path& folder, const fs::path& requested)
{
    const std::optional<std::string> root = Resolved(folder);
    const std::optional<std::string> path = Resolved(requested);
    // realpath needs the whole path to exist; any failure gives the default result, Missing.
    if (!root || !path) return {};
    if (!IsWithin(*path, *root)) return {PreviewAccess::Outside, *path};
    struct stat info {};
    if (::stat(path->c_str(), &info) != 0) return {};
    if (S_ISREG(info.st_mode)) return {PreviewAccess::File, *path};
    if (S_ISDIR(info.st_mode)) return {PreviewAccess::Folder, *path};
    return {PreviewAccess::NotRegularFile, *path};
}

}  // namespace orvane
