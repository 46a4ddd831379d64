// The main window's commands of packing, unpacking, checking and replaying.
#include "gui/MainWindow.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "gui/UpdateDialog.h"
#include "gui/UserPrompts.h"
#include "gui/Workbench.h"
#include "shell/ChangeHistory.h"
#include "shell/ChangedPlace.h"
#include "shell/CheckAllScripts.h"
#include "shell/FolderChange.h"
#include "shell/Packing.h"

#include <QAction>

namespace orvane::gui {

void TForm1::Action2Execute(const PackOptions& options, const std::string& pattern)
{
    RunPackCommand(state_, shell_, options, pattern);
}

void TForm1::Action4Execute(const std::filesystem::path& mesFile)
{
    orvane::UnpackMesFile(state_, shell_, mesFile);
}

// The "ARC" menu's pack runs go through Action2 with their options; "Pack
// This" first needs a selected script, which the core's command checks.
void TForm1::Unpackedlarge1Click()
{
    Action2Execute(kPackAllFastDirect, "*.scr");
}
void TForm1::AllUnpackedfastdirect1Click()
{
    Action2Execute(kPackAllFast, "*.scr");
}
void TForm1::Packed1Click()
{
    Action2Execute(kPackAllSmallDirect, "*.scr");
}
void TForm1::AllPackedsmalldirect1Click()
{
    Action2Execute(kPackAllSmall, "*.scr");
}
void TForm1::Pack1Click()
{
    PackThisFast(state_, shell_);
}
void TForm1::Packsmall1Click()
{
    PackThisSmall(state_, shell_);
}
void TForm1::Generate1Click()
{
    Action2Execute(kGenerateArchive, "*.mes");
}
void TForm1::Undo1Click()
{
    StepThroughHistory(HistoryStep::Undo);
}
void TForm1::Redo1Click()
{
    StepThroughHistory(HistoryStep::Redo);
}

// After an undo or a redo the window shows what it changed: the script it
// wrote, chosen in the file list, and the phrase it changed there, selected.
void TForm1::StepThroughHistory(HistoryStep step)
{
    const PlaceBeforeStep place = PlaceOfNextStep(state_, step);
    if (step == HistoryStep::Undo) {
        UndoAndShow(state_, shell_);
    } else {
        RedoAndShow(state_, shell_);
    }
    if (const std::optional<std::uint32_t> line = ChangedLine(state_, place)) {
        workbench_->OpenRun(place.script, *line);
    }
}

void TForm1::Update1Click()
{
    const QString chosen =
        prompts_.ChooseFile(this, QStringLiteral("Updates|*.log"), QString::fromStdString(state_.workDir.string()));
    if (chosen.isEmpty()) return;
    update_->Start(chosen.toStdString());
}

void TForm1::UnpackARCdirect1Click()
{
    orvane::ExtractArchive(state_, shell_);
}

void TForm1::Unpackmes2Click()
{
    const QString chosen = prompts_.ChooseFile(this, QStringLiteral("Scripts packed|*.mes"),
                                               QString::fromStdString(state_.workDir.string()));
    if (chosen.isEmpty()) return;
    Action4Execute(chosen.toStdString());
}

void TForm1::Unpackmes1Click()
{
    orvane::UnpackAllMesFiles(state_, shell_);
}

// Bound to "Check scripts" in the File menu; the page writing of the "Html" menu starts at
// Html2Click instead.
void TForm1::Html1Click()
{
    orvane::CheckAllScripts(state_, shell_);
}

}  // namespace orvane::gui
