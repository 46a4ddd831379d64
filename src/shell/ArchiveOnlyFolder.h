#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"

#include <filesystem>

namespace orvane {

// A game folder as the game installs it: "message.arc" and no compiled
// script yet. Before anything can be translated its scripts must be taken
// out ("Extract") and decoded ("Unpack all mes"); the desktop tool offers
// both in one step when it opens such a folder.

// True when `workDir` holds a plain file "message.arc" and no "*.scr".
bool HoldsArchiveWithoutScripts(const std::filesystem::path& workDir);

// "Extract", then "Unpack all mes", each as its menu item runs it, but each
// thing said once: no "Done!" box between the two (the unpack's progress
// window ends the step), and no message of the first repeated by the second.
void ExtractAndUnpackAll(AppState& state, Shell& shell);

}  // namespace orvane
