#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace orvane::gui {

// The parts of the windows that wait for the user: message boxes and file
// choosers. The desktop tool asks the user; tests answer in their place, so
// that no box ever blocks a test.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // A message box with an OK button; returns when it has been dismissed.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;

    // An open-file dialog with a filter such as "Updates|*.log"; returns the
    // chosen file's full path, or an empty text when the user cancelled.
    virtual QString ChooseFile(QWidget* parent, const QString& filter, const QString& startDirectory) = 0;
    // A save-file dialog with the same kind of filter; the full path, or an
    // empty text when the user cancelled (as a prompt without one does).
    virtual QString ChooseFileToSave(QWidget* /*parent*/, const QString& /*filter*/, const QString& /*startDirectory*/)
    {
        return {};
    }
    // A box that lists `text` under a question, with OK and Cancel; true for
    // OK. A prompt without one cancels.
    virtual bool Confirm(QWidget* /*parent*/, const QString& /*title*/, const QString& /*text*/) { return false; }
    // A one-line text box under `label`, holding `initial`; the text given,
    // or nothing when the user cancelled (as a prompt without one does).
    virtual std::optional<QString> AskText(QWidget* /*parent*/, const QString& /*title*/, const QString& /*label*/,
                                           const QString& /*initial*/)
    {
        return std::nullopt;
    }
};

// A box shown over `parent` keeps above it when `parent` stays on top.
void KeepAboveParent(QWidget& box, QWidget* parent);

// After a box has closed: `parent`'s window is brought back to the front and
// `focus` (the control that had the keyboard before the box) gets it again.
void GiveFocusBack(QWidget* parent, QWidget* focus);

// The prompts of the desktop tool: QMessageBox and QFileDialog.
class DialogPrompts : public UserPrompts {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    QString ChooseFile(QWidget* parent, const QString& filter, const QString& startDirectory) override;
    QString ChooseFileToSave(QWidget* parent, const QString& filter, const QString& startDirectory) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& initial) override;
};

}  // namespace orvane::gui
