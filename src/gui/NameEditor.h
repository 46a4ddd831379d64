#pragma once

#include "shell/DialogView.h"
#include "shell/NameEditor.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::gui {

class DialogKeys;

class TForm1;
class GlossaryNameOffer;

// The name editor (TForm4, "Edit Name"): a view on the core's name editor.
// By default the name is shown and typed readable, with the original's
// speaker above it; with View > "Show stored bytes" it is edited in the
// code-page view. The line under it reads the new speaker tag as the page
// will.
class TForm4 : public QDialog, public DialogView {
    Q_OBJECT
public:
    explicit TForm4(TForm1& mainWindow);

    // Opens on line `index` of the phrase list.
    void Open(int index);

    const NameEditor& Model() const { return model_; }

    void FileLabelChanged(const std::string& text) override;
    void DialogClosed() override;

private:
    void Edit1Change(const QString& text);
    void ShowReach();
    void Refresh();

    TForm1& main_;
    DialogKeys* keys_ = nullptr;
    NameEditor model_;

    QFrame* panel1_;
    QLabel* panelText_;
    QLabel* label1_;
    QLineEdit* edit1_;
    QLabel* label2_;
    QLineEdit* readable_;
    QPushButton* oButton_;
    QLabel* label3_;
    QLabel* reachLine_;
    QPushButton* cButton_;

    bool storedBytes_ = false;  // View > "Show stored bytes" was on as the dialog opened
    QLabel* originalCaption_;
    QLineEdit* original_;
    GlossaryNameOffer* glossaryName_;  // the glossary's translation of the speaker's name
};

}  // namespace orvane::gui
