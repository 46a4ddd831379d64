// The main window's commands of packing, unpacking, checking and replaying.
#include "gui/MainWindow.h"

#include "app/Checker.h"
#include "gui/PendingCommands.h"
#include "gui/UpdateDialog.h"
#include "gui/UserPrompts.h"

#include <QAction>

namespace orvane::gui {

void TForm1::Action2Execute()
{
    prompts_.ShowMessage(this, CommandNotInThisBuild(QStringLiteral("Action2")));
}

void TForm1::Action4Execute()
{
    prompts_.ShowMessage(this, CommandNotInThisBuild(QStringLiteral("Action4")));
}

void TForm1::RunPackItem(std::size_t index)
{
    static constexpr const char* kCaptions[] = {"All Unpacked (fast direct)", "All Unpacked (fast)",
                                                "All Packed (small direct)",  "All Packed (small)",
                                                "Pack This (fast)",           "Pack This (small)",
                                                "Generate"};
    prompts_.ShowMessage(this, CommandNotInThisBuild(QString::fromLatin1(kCaptions[index % std::size(kCaptions)])));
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
    prompts_.ShowMessage(this, CommandNotInThisBuild(QStringLiteral("Extract")));
}

void TForm1::Unpackmes2Click()
{
    prompts_.ShowMessage(this, CommandNotInThisBuild(QStringLiteral("Unpack mes")));
}

void TForm1::Unpackmes1Click()
{
    prompts_.ShowMessage(this, CommandNotInThisBuild(QStringLiteral("Unpack all mes")));
}

void TForm1::Html1Click()
{
    orvane::Html1Click(state_, shell_);
}

}  // namespace orvane::gui
