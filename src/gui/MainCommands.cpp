// The main window's commands of packing, unpacking, checking and replaying.
#include "gui/MainWindow.h"

#include "shell/CheckAllScripts.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/PackCommands.h"
#include "gui/UpdateDialog.h"
#include "gui/UserPrompts.h"

#include <QAction>

namespace orvane::gui {

void TForm1::SetPackRun(const PackOptions& options, const std::string& pattern)
{
    packOptions_ = options;
    packPattern_ = pattern;
}

void TForm1::Action2Execute()
{
    orvane::Action2Execute(state_, shell_, packOptions_, packPattern_);
}

void TForm1::SetUnpackStep(const std::filesystem::path& mesFile)
{
    unpackFile_ = mesFile;
}

void TForm1::Action4Execute()
{
    // The unpack step decodes the compressed script in the buffer; the
    // caller writes the decoded script.
    try {
        const std::string scriptName = orvane::Action4Execute(state_, unpackFile_);
        WriteWholeFile(state_.InWorkDir(scriptName), state_.output);
    } catch (const Error& error) {
        shell_.ReportError(error);
    }
}

void TForm1::RunPackItem(std::size_t index)
{
    ArcMenuItems().at(index).run(state_, shell_);
}

void TForm1::Update1Click()
{
    const QString chosen = prompts_.ChooseFile(this, QStringLiteral("Updates|*.log"),
                                               QString::fromStdString(state_.workDir.string()));
    if (chosen.isEmpty()) return;
    update_->Start(chosen.toStdString());
}

void TForm1::UnpackARCdirect1Click()
{
    orvane::UnpackARCdirect1Click(state_, shell_);
}

void TForm1::Unpackmes2Click()
{
    const QString chosen = prompts_.ChooseFile(this, QStringLiteral("Scripts packed|*.mes"),
                                               QString::fromStdString(state_.workDir.string()));
    if (chosen.isEmpty()) return;
    orvane::Unpackmes2Click(state_, shell_, chosen.toStdString());
}

void TForm1::Unpackmes1Click()
{
    orvane::Unpackmes1Click(state_, shell_);
}

void TForm1::Html1Click()
{
    orvane::Html1Click(state_, shell_);
}

}  // namespace orvane::gui
