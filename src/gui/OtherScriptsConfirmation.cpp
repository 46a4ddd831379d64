/*
 * Looks up where else a phrase's text occurs and, from that result, decides whether Apply needs
 * the user's consent. Count must run for the current phrase before AllowsApply, which reads the
 * places, note and folder it stored.
 */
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
    workDir_ = state.workDir;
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

bool OtherScriptsConfirmation::AllowsApply(QWidget* parent, UserPrompts& prompts, bool onlyThisPhrase)
{
    if (onlyThisPhrase || !places_.inOtherScripts || !AskBeforeChangingOtherScripts()) return true;
    // Only the last confirmed folder is kept: a yes in A, then one in B, means A is asked about
    // again. A no is not stored, so the next Apply asks anew.
    if (confirmedFor_ == workDir_) return true;
    const QString reach = note_.isEmpty() ? QStringLiteral("in other scripts") : note_;
    const QString text = QStringLiteral("Apply changes this text %1, not only in this script.\n\n"
                                        "You are asked once; View > \"Ask before changing other scripts\" "
                                        "turns the question off.")
                             .arg(reach);
    if (!prompts.Confirm(parent, QStringLiteral("Change other scripts too?"), text)) return false;
    confirmedFor_ = workDir_;
    return true;
}

void AskBeforeChangingOtherScripts1Click(TForm1& window, const MainMenuItem& item)
{
    SetAskBeforeChangingOtherScripts(!AskBeforeChangingOtherScripts());
    window.Action(item.name)->setChecked(AskBeforeChangingOtherScripts());
}

}  // namespace orvane::gui
