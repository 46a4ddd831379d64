#include "gui/DialogKeys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

namespace orvane::gui {

DialogKeys::DialogKeys(QDialog* dialog, std::initializer_list<QWidget*> controls, DialogRoutes routes)
    : QObject(dialog), dialog_(dialog), routes_(std::move(routes))
{
    dialog->installEventFilter(this);
    for (QWidget* control : controls) control->installEventFilter(this);
    if (routes_.editBox != nullptr) routes_.editBox->installEventFilter(this);
}

void DialogKeys::RememberFocus()
{
    returnFocus_ = routes_.owner != nullptr ? routes_.owner->focusWidget() : nullptr;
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
    if (watched == dialog_ && event->type() == QEvent::Hide && returnFocus_) {
        // The main window is enabled again only after the dialog has hidden,
        // so the focus moves once the event loop runs again.
        QTimer::singleShot(0, returnFocus_, [control = returnFocus_] {
            if (!control || !control->isEnabled()) return;
            control->window()->activateWindow();
            control->setFocus(Qt::OtherFocusReason);
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvane::gui
