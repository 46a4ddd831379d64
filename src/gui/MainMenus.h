#pragma once

#include "shell/Pages.h"

#include <optional>
#include <span>

namespace orvane::gui {

class TForm1;

// The main window's menus, in one table: every item's object name, caption,
// shortcut (in Qt's portable text form, empty for none), whether a separator
// stands before it, and the window handler it runs. A reader finds any
// command by its caption here, and the handler's name leads to the core.
struct MainMenuItem {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool separatorBefore;
    void (*run)(TForm1& window, const MainMenuItem& item);
    // For the items of the "Html" menu, the page options they choose; the
    // item whose options are in force is shown checked.
    std::optional<PageChoice> pageChoice = std::nullopt;
    // For the items of the "Help" menu that show a help page, its file name.
    const char* helpPage = nullptr;
    // For the items of the "View" menu, the remembered choice they show checked.
    bool (*checkedSetting)() = nullptr;
};

struct MainMenu {
    const char* name;
    const char* caption;
    std::span<const MainMenuItem> items;
};

std::span<const MainMenu> MainMenus();

}  // namespace orvane::gui
