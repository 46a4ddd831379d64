// File > "Set original game…" and View > "Show stored bytes": the original
// kept beside the work, and which view of the phrases the windows show.
#include "gui/MainWindow.h"

#include "gui/UserPrompts.h"
#include "gui/ViewSettings.h"
#include "shell/OriginalCapture.h"

#include <QAction>
#include <QFileInfo>

namespace orvane::gui {

// An archive, or any compiled script of a folder of them: the folder is the game.
void TForm1::Setoriginalgame1Click()
{
    const QString chosen = prompts_.ChooseFile(this,
                                               QStringLiteral("Original game (message.arc or a script)|*.arc *.scr"),
                                               QString::fromStdString(state_.workDir.string()));
    if (chosen.isEmpty()) return;
    const QFileInfo file(chosen);
    const QString game = file.suffix().compare(QStringLiteral("scr"), Qt::CaseInsensitive) == 0 ? file.absolutePath()
                                                                                                : chosen;
    SetOriginalGame(state_, shell_, game.toStdString());
    RedrawPhraseList();
}

void TForm1::Showstoredbytes1Click()
{
    SetStoredBytesShown(!StoredBytesShown());
    Action("Showstoredbytes1")->setChecked(StoredBytesShown());
    RedrawPhraseList();
}

}  // namespace orvane::gui
