#pragma once

#include "gui/OtherScriptsConfirmation.h"
#include "shell/DialogView.h"
#include "shell/PhraseEditor.h"

#include "text/Speller.h"
#include "text/TypedSpelling.h"

#include <QDialog>

#include <filesystem>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orvane::gui {

class DialogKeys;
class PhraseBox;

class TForm1;
class SuggestionsPane;

// The phrase editor (TForm2, "Edit Phrase"): a view on the core's phrase
// editor. By default it is readable: the original line above (read-only,
// with its speaker), the phrase's text in the edit box as a translator reads
// and types it, stored plainly or by Fit, with the places that will not show
// as typed underlined and counted. With View > "Show stored bytes" the edit
// box shows the phrase's bytes in the code-page view instead, so an unchanged
// text gives back the same bytes. Either way the "Page reads" line reads the
// new phrase as the page will.
class TForm2 : public QDialog, public DialogView {
    Q_OBJECT
public:
    explicit TForm2(TForm1& mainWindow);

    // The live page follows the typing once the keys have rested this long.
    static constexpr int kLivePageDelayMilliseconds = 250;

    // Opens on line `index` of the phrase list.
    void Open(int index);

    const PhraseEditor& Model() const { return model_; }

    void FileLabelChanged(const std::string& text) override;
    void DialogClosed() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyClick();
    void CancelClick();
    void EditChange(const QString& text);
    void FitButtonClick();
    void FitTypedTextClick(bool checked);
    void Refresh();
    void RefreshReadable();
    void RefreshStoredBytes();
    void UnderlineUnshowable();
    // Spelling: the game's speller, made once per game folder; the misspelt
    // words of the typed text underlined; their menu.
    void PrepareSpeller();
    void UnderlineMisspelt();
    void ShowBoxMenu(int position, const QPoint& globalPoint);
    void ReplaceWord(int first, int count, const QString& word);
    void AddToDictionary(const QString& word);
    // The live page: the script's page with the phrase as typed, a moment
    // after the keys rest.
    void ShowLivePage();

    TForm1& main_;
    DialogKeys* keys_ = nullptr;
    PhraseEditor model_;

    QFrame* panel1_;
    QLabel* preview_;
    QLabel* addrlabel_;
    QLabel* label4_;
    QLabel* label5_;
    PhraseBox* edit_;
    QLineEdit* readable_;
    QPushButton* button1_;
    QCheckBox* checkBox1_;
    QLabel* label1_;
    QLabel* label2_;
    QPushButton* cancelButton_;
    QLabel* label3_;
    QLabel* filelable_;

    bool storedBytes_ = false;  // View > "Show stored bytes" was on as the dialog opened
    QLabel* originalCaption_;
    QLineEdit* original_;
    QLabel* lengthLine_;
    QLabel* warning_;
    QPushButton* fitButton_;
    QCheckBox* fitTypedText_;
    QLabel* sameTextLine_;  // "also in 819 places in 168 scripts"
    OtherScriptsConfirmation otherScripts_;

    std::unique_ptr<Speller> speller_;
    std::unique_ptr<TypedSpelling> spelling_;
    std::filesystem::path spellerFolder_;  // the game folder the speller was made for
    QTimer* livePage_;
    SuggestionsPane* suggestions_;  // the translation memory's, under the original
};

}  // namespace orvane::gui
