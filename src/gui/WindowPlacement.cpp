#include "gui/WindowPlacement.h"

#include <QWidget>

namespace orvane::gui {

void CentreOn(QWidget* dialog, const QWidget* mainWindow)
{
    if (mainWindow == nullptr) return;
    const QPoint centre = mainWindow->frameGeometry().center();
    dialog->move(centre - QPoint(dialog->frameGeometry().width() / 2, dialog->frameGeometry().height() / 2));
}

}  // namespace orvane::gui
