#include "gui/OtherScriptsConfirmation.h"

#include "base/Errors.h"
#include "gui/MainWindow.h"
#include "gui/UserPrompts.h"
#include "gui/ViewSettings.h"
#include "shell/GameRuns.h"

#include <QAction>

namespace orvane::gui {

void OtherScriptsConfirmation::Count(const AppState& state, ByteView run, std::uint32_t line)
{
    places_ = {};
    note_.clear();
    try {
        const GameRuns game = LoadGameRuns(state.workDir, RunTexts::StatusOnly);
        places_ = PlacesWithSameText(game, run, ListedScriptName(state), line);
        note_ = QString::fromStdString(SameTextNote(places_));
    } catch (const Error&) {
        // A script that cannot be read leaves the reach unknown; Apply
        // reports the file itself if it meets it.
        places_.inOtherScripts = true;
    }
}

// Asked every time: each change may reach other places, and a yes to one
// text says nothing of the next.
bool OtherScriptsConfirmation::AllowsApply(QWidget* parent, UserPrompts& prompts, bool onlyThisPhrase)
{
    if (onlyThisPhrase || !places_.inOtherScripts || !AskBeforeChangingOtherScripts()) return true;
    QString reach = note_.isEmpty() ? QStringLiteral("in other scripts") : note_;
    const std::string named = OtherScriptsNamed(places_);
    if (!named.empty()) reach += QStringLiteral(": ") + QString::fromStdString(named);
    const QString text = QStringLiteral(
                             "Apply changes this text here and %1.\n\n"
                             "Tick \"Only this phrase\" to change this phrase alone; "
                             "View > \"Ask before changing other scripts\" turns the question off.")
                             .arg(reach);
    return prompts.Confirm(parent, QStringLiteral("Change other scripts too?"), text);
}

void AskBeforeChangingOtherScripts1Click(TForm1& window, const MainMenuItem& item)
{
    SetAskBeforeChangingOtherScripts(!AskBeforeChangingOtherScripts());
    window.Action(item.name)->setChecked(AskBeforeChangingOtherScripts());
}

}  // namespace orvane::gui
