/*
 * Builds the shared state and the windows over it, and prepares the process for the browser
 * engine.
 */
#include "gui/OrvaneWindows.h"

#include "gui/PageScheme.h"

#include <QCoreApplication>

#include <unistd.h>

namespace orvane::gui {
namespace {

AppState StateIn(const std::filesystem::path& workDir)
{
    AppState state;
    // Made absolute once, so a later change of the process's current directory does not move it;
    // "/a/b/../c" becomes "/a/c".
    state.workDir = std::filesystem::absolute(workDir).lexically_normal();
    return state;
}

}  // namespace

OrvaneWindows::OrvaneWindows(const std::filesystem::path& workDir, UserPrompts& prompts, GuiConfig config)
    : state(StateIn(workDir)),
      form1(state, prompts, std::move(config), state.workDir / kSettingsFileName),
      form2(form1),
      form3(&form1),
      form4(form1),
      form5(form1)
{
    form1.AttachWindows(&form2, &form3, &form4, &form5);
}

void PrepareBrowserEngine()
{
    RegisterPageScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A non-empty value already in the environment is left alone.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

}  // namespace orvane::gui
