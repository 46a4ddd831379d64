#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace orvane {

// Renders the script and replaces the page file with it in one write.
void WritePage(ByteView script, const PageOptions& options, const std::filesystem::path& pageFile);
// The same through a file store (the open change of a command).
void WritePage(FileStore& files, ByteView script, const PageOptions& options, const std::filesystem::path& pageFile);

// Writes the page of every compiled script of the working directory with the
// page options in force, in the progress window. Returns
// false when no script was found or a file operation failed (already shown),
// so that a command that runs it as one of its steps can end there. It is
// one change of the folder ("pages"), or a part of the caller's.
bool WriteAllPages(AppState& state, Shell& shell);

// What an item of the "Html" menu chooses: an anchor mode and, for the
// items that name one, an image extension (the others keep it as it is).
struct PageChoice {
    std::uint8_t anchorMode = 4;
    std::optional<std::uint8_t> imageExtension;
};

// Stores the choice first, so it stays in force even when no script is
// found, then writes all pages.
void WritePagesWith(AppState& state, Shell& shell, const PageChoice& choice);

}  // namespace orvane
