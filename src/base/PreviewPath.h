#pragma once

#include <filesystem>

namespace orvane {

// Whether the preview may show a path the page asks for. Pages link to
// other pages and pictures beside them, and a translator may link a file
// into the folder; so the path is resolved (every symbolic link followed)
// and must then lie inside the folder, itself resolved. Only a regular file
// is read, never a FIFO (the read would hang) or a device; a folder may be
// listed.
enum class PreviewAccess {
    File,            // a regular file inside the folder: read `resolved`
    Folder,          // a folder inside the folder: list `resolved`
    Missing,         // nothing there (or the folder itself is missing)
    Outside,         // resolves to a place outside the folder
    NotRegularFile,  // a FIFO, device or socket
};

struct PreviewPath {
    PreviewAccess access = PreviewAccess::Missing;
    // The path with every link resolved; read it with ReadWholeFile, which
    // refuses it should it be swapped for a link or a FIFO in the meantime.
    std::filesystem::path resolved;
};

PreviewPath ResolvePreviewPath(const std::filesystem::path& folder, const std::filesystem::path& requested);

}  // namespace orvane
