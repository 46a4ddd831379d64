#include "gui/DialogKeys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>

namespace orvane::gui {

DialogKeys::DialogKeys(QDialog* dialog, std::initializer_list<QWidget*> controls, DialogRoutes routes)
    : QObject(dialog), dialog_(dialog), routes_(std::move(routes))
{
    dialog->installEventFilter(this);
    for (QWidget* control : controls) control->installEventFilter(this);
    if (routes_.editBox != nullptr) routes_.editBox->installEventFilter(this);
}

void DialogKeys::Run(const std::function<void()>& action)
{
    if (action) action();
    if (routes_.refresh) routes_.refresh();
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == routes_.editBox && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Run(routes_.enter);
            return true;
        }
        // Escape never reaches the dialog's own handling, which would hide
        // it without telling its model.
        if (key == Qt::Key_Escape) {
            Run(routes_.escape);
            return true;
        }
    }
    if (watched == dialog_ && event->type() == QEvent::Close) Run(routes_.close);
    return QObject::eventFilter(watched, event);
}

}  // namespace orvane::gui
