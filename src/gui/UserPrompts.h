#pragma once

#include <QString>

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
};

// The prompts of the desktop tool: QMessageBox and QFileDialog.
class DialogPrompts : public UserPrompts {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    QString ChooseFile(QWidget* parent, const QString& filter, const QString& startDirectory) override;
};

}  // namespace orvane::gui
