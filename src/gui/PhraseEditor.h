#pragma once

#include "shell/DialogView.h"
#include "shell/PhraseEditor.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::gui {

class DialogKeys;

class TForm1;

// The phrase editor (TForm2, "Edit Phrase"): a view on the core's phrase
// editor. The edit box shows the phrase's bytes in the code-page view, so an
// unchanged text gives back the same bytes; the line under it reads the new
// phrase as the page will.
class TForm2 : public QDialog, public DialogView {
    Q_OBJECT
public:
    explicit TForm2(TForm1& mainWindow);

    // Opens on line `index` of the phrase list.
    void Open(int index);

    const PhraseEditor& Model() const { return model_; }

    void FileLabelChanged(const std::string& text) override;
    void DialogClosed() override;


private:
    void EditChange(const QString& text);
    void Refresh();

    TForm1& main_;
    DialogKeys* keys_ = nullptr;
    PhraseEditor model_;

    QFrame* panel1_;
    QLabel* preview_;
    QLabel* addrlabel_;
    QLabel* label4_;
    QLabel* label5_;
    QLineEdit* edit_;
    QLineEdit* readable_;
    QPushButton* button1_;
    QCheckBox* checkBox1_;
    QLabel* label1_;
    QLabel* label2_;
    QPushButton* cancelButton_;
    QLabel* label3_;
    QLabel* filelable_;
};

}  // namespace orvane::gui
