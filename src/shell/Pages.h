#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"

#include <array>
#include <filesystem>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane {

// Renders the script and replaces the page file with it in one write.
void WritePage(ByteView script, const PageOptions& options, const std::filesystem::path& pageFile);

// Writes the page of every compiled script of the working directory with the
// page options in force (Action3Execute), in the progress window. Returns
// false when no script was found or a file operation failed (already shown),
// so that a command that runs it as one of its steps can end there.
bool Action3Execute(AppState& state, Shell& shell);

// The items of the "Html" menu: each sets the options shown (no image
// extension: it stays as it is) and then writes all pages.
struct HtmlMenuItem {
    std::string_view name;     // the menu item's object name
    std::string_view caption;
    std::string_view shortcut;  // in Qt's portable text form
    std::optional<std::uint8_t> imageExtension;
    std::uint8_t anchorMode;
    bool separatorBefore;
};

const std::array<HtmlMenuItem, 10>& HtmlMenuItems();

// Stores the item's options first, so they stay in force even when no script
// is found, then runs Action3Execute.
void RunHtmlMenuItem(AppState& state, Shell& shell, const HtmlMenuItem& item);

}  // namespace orvane
