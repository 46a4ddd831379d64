#pragma once

#include "shell/DialogView.h"
#include "shell/UpdateDialog.h"

#include <QDialog>

#include <filesystem>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane::gui {

class DialogKeys;

class TForm1;

// The update dialog (TForm5, "Update"): a view on the core's replay of a
// change log, one record at a time. The memos show OLD and NEW in the
// code-page view, each with its reading as the page shows it.
class TForm5 : public QDialog, public DialogView {
    Q_OBJECT
public:
    explicit TForm5(TForm1& mainWindow);

    // Starts the replay of the chosen log; shows the dialog when it opens.
    void Start(const std::filesystem::path& chosenLog);

    const UpdateDialog& Model() const { return model_; }

    void FileLabelChanged(const std::string& text) override;

private:
    void Refresh();

    TForm1& main_;
    DialogKeys* keys_ = nullptr;
    UpdateDialog model_;

    QPlainTextEdit* memo1_;
    QLabel* memo1Readable_;
    QPlainTextEdit* memo2_;
    QLabel* memo2Readable_;
    QCheckBox* checkBox1_;
    QPushButton* button1_;
    QPushButton* button3_;
    QPushButton* button2_;
    QLabel* filelable_;
    QLabel* recordContext_;  // "a01.scr, phrase 17 · record 2 of 5"
};

}  // namespace orvane::gui
