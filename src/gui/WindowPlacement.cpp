/*
 * Works out where a dialog goes and how large a window may be, from frame and screen sizes.
 */
#include "gui/WindowPlacement.h"

#include <QWidget>

#include <algorithm>

namespace orvane::gui {

void CentreOn(QWidget* dialog, const QWidget* mainWindow)
{
    if (mainWindow == nullptr) return;
    const QPoint centre = mainWindow->frameGeometry().center();
    dialog->move(centre - QPoint(dialog->frameGeometry().width() / 2, dialog->frameGeometry().height() / 2));
}

QSize ClampedWindowSize(QSize wanted, QSize minimum, QSize available)
{
    // The minimum is applied last: wanted 700, least 800, most 600 gives 600, then 800. std::clamp
    // needs least not above most.
    const auto clamp = [](int value, int least, int most) { return std::max(std::min(value, most), least); };
    return {clamp(wanted.width(), minimum.width(), available.width()),
            clamp(wanted.height(), minimum.height(), available.height())};
}

}  // namespace orvane::gui
