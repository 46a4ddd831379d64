#pragma once

class QWidget;

namespace orvane::gui {

// Places a dialog at the centre of the main window, as every dialog of the
// tool opens.
void CentreOn(QWidget* dialog, const QWidget* mainWindow);

}  // namespace orvane::gui
