#include "gui/PhraseEditor.h"

#include "gui/MainWindow.h"
#include "gui/PendingCommands.h"
#include "gui/UserPrompts.h"

namespace orvane::gui {

TForm2::TForm2(TForm1& mainWindow) : QDialog(nullptr), main_(mainWindow)
{
    setObjectName(QStringLiteral("TForm2"));
}

void TForm2::Open(int)
{
    main_.Prompts().ShowMessage(&main_, CommandNotInThisBuild(windowTitle()));
}

}  // namespace orvane::gui
