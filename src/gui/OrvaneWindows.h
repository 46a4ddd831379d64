#pragma once

#include "gui/GuiConfig.h"
#include "gui/MainWindow.h"
#include "gui/NameEditor.h"
#include "gui/PhraseEditor.h"
#include "gui/ProgressWindow.h"
#include "gui/UpdateDialog.h"
#include "shell/AppState.h"

#include <filesystem>

namespace orvane::gui {

class UserPrompts;

// The tool's five windows over one shared state, created in their fixed
// order: main window (which reads "rv.ini"), phrase editor, progress window,
// name editor, update dialog. The members are declared in that order.
class OrvaneWindows {
public:
    OrvaneWindows(const std::filesystem::path& workDir, UserPrompts& prompts, GuiConfig config);

    AppState state;
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    TForm4 form4;
    TForm5 form5;
};

// Settings the browser engine needs before the application object exists:
// the page scheme, shared graphics contexts, and no sandbox when running as
// the superuser (containers, build machines), where the sandbox cannot start.
void PrepareBrowserEngine();

}  // namespace orvane::gui
