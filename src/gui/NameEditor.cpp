#include "gui/NameEditor.h"

#include "gui/MainWindow.h"
#include "gui/PendingCommands.h"
#include "gui/UserPrompts.h"

namespace orvane::gui {

TForm4::TForm4(TForm1& mainWindow) : QDialog(nullptr), main_(mainWindow)
{
    setObjectName(QStringLiteral("TForm4"));
}

void TForm4::Open(int)
{
    main_.Prompts().ShowMessage(&main_, CommandNotInThisBuild(windowTitle()));
}

}  // namespace orvane::gui
