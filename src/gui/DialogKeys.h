#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QDialog;
class QWidget;

namespace orvane::gui {

// How a dialog answers the keyboard and the window manager. Enter in the edit
// box runs the dialog's default action ("Apply", "OK"); Escape on the dialog
// or any of its controls runs `escape` ("Cancel"); a close from outside (the
// dialogs have no close box of their own) runs `close`, so that the main
// window is never left disabled behind a hidden dialog. Every action is
// followed by `refresh`, which redraws the dialog from its model. An empty
// action leaves its key to do nothing at all.
//
// When the dialog hides, the keyboard focus goes back to the control of the
// owner window that had it when the dialog opened (the phrase list, for the
// editors), once
// that control is enabled again, so arrow keys and Enter go on working
// without a click.
struct DialogRoutes {
    QWidget* owner = nullptr;  // the window the dialog works for
    QWidget* editBox = nullptr;
    std::function<void()> enter;
    std::function<void()> escape;
    std::function<void()> close;
    std::function<void()> refresh;
};

class DialogKeys : public QObject {
public:
    // Watches `dialog` and `controls`; owned by the dialog.
    DialogKeys(QDialog* dialog, std::initializer_list<QWidget*> controls, DialogRoutes routes);

    // Called as the dialog opens, before the owner window is disabled (which
    // takes its focus away): the control that then has the focus gets it back.
    void RememberFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(const std::function<void()>& action);

    QDialog* dialog_;
    DialogRoutes routes_;
    QPointer<QWidget> returnFocus_;
};

}  // namespace orvane::gui
