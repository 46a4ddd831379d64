#pragma once

#include <QSize>

class QWidget;

namespace orvane::gui {

// Places a dialog at the centre of the main window, as every dialog of the
// tool opens.
void CentreOn(QWidget* dialog, const QWidget* mainWindow);

// The window size "rv.ini" asks for, held between the window's minimum and
// the screen space available (a size of 2147483647 would make a window of
// many gigabytes); the minimum wins on a screen smaller than it.
QSize ClampedWindowSize(QSize wanted, QSize minimum, QSize available);

}  // namespace orvane::gui
