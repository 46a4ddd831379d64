#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"

namespace orvane {

// "Check scripts": checks every compiled script of the working
// directory in listing order, shows "Error in file <name>" for each damaged
// one and then a summary, and reads the main window's script back into the
// buffer. Nothing is shown when there is no script. Returns whether damage
// was found.
bool CheckAllScripts(AppState& state, Shell& shell);

}  // namespace orvane
