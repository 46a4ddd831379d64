#pragma once

#include "gui/MainMenus.h"
#include "shell/AppState.h"
#include "shell/SameTextPlaces.h"

#include <QString>

#include <filesystem>

class QWidget;

namespace orvane::gui {

class TForm1;
class UserPrompts;

// The phrase editor's reach before "Apply": how many other runs, in how many
// scripts, hold the text being changed, and the question asked before every
// change that reaches other scripts, naming the first of them; View > "Ask
// before changing other scripts" turns the question off.
class OtherScriptsConfirmation {
public:
    // Counts the runs holding `run`, phrase `line` (from 1) of the listed
    // script, over every script of the folder.
    void Count(const AppState& state, ByteView run, std::uint32_t line);

    // "also in 819 places in 168 scripts"; empty when the scripts could not be read.
    QString Note() const { return note_; }

    // Whether Apply may go on: always with "Only this phrase" ticked, when
    // no other script holds the text or when the setting asks nothing;
    // otherwise as the user answers.
    bool AllowsApply(QWidget* parent, UserPrompts& prompts, bool onlyThisPhrase);

private:
    SameTextPlaces places_;
    QString note_;
};

// View > "Ask before changing other scripts": turns the question on or off.
void AskBeforeChangingOtherScripts1Click(TForm1& window, const MainMenuItem& item);

}  // namespace orvane::gui
