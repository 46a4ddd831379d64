#include "gui/UpdateDialog.h"

#include "gui/MainWindow.h"
#include "gui/PendingCommands.h"
#include "gui/UserPrompts.h"

namespace orvane::gui {

TForm5::TForm5(TForm1& mainWindow) : QDialog(nullptr), main_(mainWindow)
{
    setObjectName(QStringLiteral("TForm5"));
}

void TForm5::Open(int)
{
    main_.Prompts().ShowMessage(&main_, CommandNotInThisBuild(windowTitle()));
}

}  // namespace orvane::gui
