/*
 * Lets the user change one phrase. The widgets show and pass on, while the phrase and what is
 * enabled live in model_. A change of the box goes through EditChange into the model, and Refresh
 * copies the model's fields back with the signals of the box and the ticks blocked, so that this
 * does not count as typing. storedBytes_, set in Open, picks the view: the run's bytes or its
 * readable text. A single-shot timer, begun anew by each change, shows the resulting page once
 * typing pauses. Open shows the dialog; Refresh hides it when the model is no longer visible.
 */
#include "gui/PhraseEditor.h"

#include "gui/DialogKeys.h"
#include "gui/DialogWidgets.h"
#include "gui/EditedText.h"

#include "base/Errors.h"
#include "gui/MainWindow.h"
#include "gui/PhraseBox.h"
#include "gui/StoredText.h"
#include "gui/SuggestionsPane.h"
#include "gui/ViewSettings.h"
#include "gui/WindowPlacement.h"
#include "shell/GameSpeller.h"
#include "shell/LivePage.h"
#include "shell/TeamWordList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::gui {
namespace {

// Gives a style sheet colour word. With no default case, a compiler can warn when a new colour is
// left out here.
QString ColourName(LengthColour colour)
{
    switch (colour) {
    case LengthColour::Green: return QStringLiteral("green");
    case LengthColour::Red: return QStringLiteral("red");
    case LengthColour::Blue: return QStringLiteral("blue");
    case LengthColour::Black: break;
    }
    return QStringLiteral("black");
}

}  // namespace

// There is no Qt parent, so Qt does not delete the dialog with the main window, which must outlive
// it because main_ is a reference. model_ gets *this before any widget exists, so it must not call
// back while it is being built.
TForm2::TForm2(TForm1& mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      main_(mainWindow),
      model_(mainWindow.State(), mainWindow.CommandShell(), *this)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Edit Phrase"));
    // Wide enough for a run of 250 bytes in three lines of the box.
    resize(PhraseEditorSize(QSize(820, 340)));

    panel1_ = Named(new QFrame(this), "Panel1");
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    preview_ = Named(new QLabel(panel1_), "PreviewText");
    preview_->setWordWrap(true);
    // With the format left to Qt, a run that holds something like <b> could be taken for markup,
    // and the tag would vanish from the preview.
    preview_->setTextFormat(Qt::PlainText);
    auto* panelLayout = new QVBoxLayout(panel1_);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    panelLayout->addWidget(preview_);
    readable_ = Named(new QLineEdit(this), "ReadableLine");
    readable_->setReadOnly(true);
    readable_->setFocusPolicy(Qt::NoFocus);
    readable_->setStyleSheet(QStringLiteral("QLineEdit { background: #F4F4F4; }"));
    readable_->setToolTip(QStringLiteral("The new phrase as the script page reads it"));

    addrlabel_ = Named(new QLabel(this), "addrlabel");
    label4_ = Named(new QLabel(this), "Label4");
    label4_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label4_->setTextFormat(Qt::PlainText);
    label5_ = Named(new QLabel(QStringLiteral("Preview"), this), "Label5");
    edit_ = Named(new PhraseBox(this), "Edit");
    button1_ = Named(new QPushButton(QStringLiteral("&Apply"), this), "Button1");
    checkBox1_ = Named(new QCheckBox(QStringLiteral("&Only this phrase"), this), "CheckBox1");
    label1_ = Named(new QLabel(QStringLiteral("Length :"), this), "Label1");
    label2_ = Named(new QLabel(this), "Label2");
    cancelButton_ = Named(new QPushButton(QStringLiteral("&Cancel"), this), "cancelButton");
    label3_ = Named(new QLabel(QString::fromLatin1(kUpdatingCaption), this), "Label3");
    filelable_ = Named(new QLabel(this), "filelable");
    originalCaption_ = Named(new QLabel(QStringLiteral("Original:"), this), "OriginalCaption");
    original_ = Named(new QLineEdit(this), "OriginalLine");
    original_->setReadOnly(true);
    original_->setFocusPolicy(Qt::ClickFocus);
    original_->setStyleSheet(QStringLiteral("QLineEdit { background: #F4F4F4; }"));
    original_->setToolTip(QStringLiteral("The line as the original game has it"));
    lengthLine_ = Named(new QLabel(this), "LengthLine");
    warning_ = Named(new QLabel(this), "TypingWarning");
    warning_->setStyleSheet(QStringLiteral("color: #B00000;"));
    warning_->setWordWrap(true);
    fitButton_ = Named(new QPushButton(QStringLiteral("&Fit"), this), "FitButton");
    fitButton_->setToolTip(QStringLiteral("Lay the text out so that the page reads it as typed (Ctrl+L)"));
    fitTypedText_ = Named(new QCheckBox(QStringLiteral("Fit &typed text"), this), "FitTypedText");
    sameTextLine_ = Named(new QLabel(this), "SameTextLine");
    sameTextLine_->setToolTip(
        QStringLiteral("The other runs that hold this text; Apply changes them too "
                       "unless \"Only this phrase\" is ticked"));
    // Otherwise QDialog would turn one of these into a default button and press it itself on
    // Enter; here the keys are left to DialogKeys.
    for (QPushButton* button : {button1_, cancelButton_, fitButton_}) button->setAutoDefault(false);
    keys_ = new DialogKeys(this, {button1_, cancelButton_, checkBox1_},
                           {&main_, edit_, [this] { ApplyClick(); }, [this] { CancelClick(); },
                            [this] { CancelClick(); }, [this] { Refresh(); }});
    // A box ticked by its Alt letter gives the keyboard back to the text.
    for (QCheckBox* box : {checkBox1_, fitTypedText_}) box->installEventFilter(this);
    livePage_ = new QTimer(this);
    livePage_->setSingleShot(true);
    livePage_->setInterval(kLivePageDelayMilliseconds);
    connect(livePage_, &QTimer::timeout, this, &TForm2::ShowLivePage);
    connect(edit_, &PhraseBox::MenuAsked, this, &TForm2::ShowBoxMenu);

    auto* layout = new QVBoxLayout(this);
    auto* originalRow = new QHBoxLayout;
    originalRow->addWidget(originalCaption_);
    originalRow->addWidget(original_, 1);
    layout->addLayout(originalRow);
    suggestions_ = new SuggestionsPane(main_.State(), this);
    layout->addWidget(suggestions_);
    layout->addWidget(label5_);
    layout->addWidget(panel1_);
    // The address and the speaker's tag stand above the box, which takes the
    // whole width and wraps the run over its lines.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(addrlabel_);
    nameRow->addWidget(label4_, 1);
    layout->addLayout(nameRow);
    layout->addWidget(edit_, 1);
    auto* readableRow = new QHBoxLayout;
    readableRow->addWidget(new QLabel(QStringLiteral("Page reads:")));
    readableRow->addWidget(readable_, 1);
    layout->addLayout(readableRow);
    layout->addWidget(warning_);
    layout->addWidget(lengthLine_);
    layout->addWidget(sameTextLine_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(button1_);
    buttonRow->addWidget(checkBox1_);
    buttonRow->addWidget(label1_);
    buttonRow->addWidget(label2_);
    buttonRow->addStretch(1);
    buttonRow->addWidget(fitButton_);
    buttonRow->addWidget(fitTypedText_);
    buttonRow->addWidget(cancelButton_);
    layout->addLayout(buttonRow);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(label3_);
    progressRow->addWidget(filelable_, 1);
    layout->addLayout(progressRow);

    connect(edit_, &PhraseBox::TextChanged, this, &TForm2::EditChange);
    connect(button1_, &QPushButton::clicked, this, &TForm2::ApplyClick);
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        CancelClick();
        Refresh();
    });
    connect(checkBox1_, &QCheckBox::toggled, this, [this](bool checked) {
        model_.SetOnlyThisPhrase(checked);
        // The tick decides how far the change reaches, so the live page can differ even though the
        // text did not change.
        livePage_->start();
    });
    connect(fitButton_, &QPushButton::clicked, this, &TForm2::FitButtonClick);
    connect(fitTypedText_, &QCheckBox::toggled, this, &TForm2::FitTypedTextClick);
    connect(suggestions_, &SuggestionsPane::Chosen, this, [this](const QString& typed) {
        // In the byte view the box holds bytes in a code page view, and readable text put there
        // would be read back as bytes, so it goes to the model directly. In the other view setText
        // sends it through EditChange, like typing.
        if (storedBytes_) {
            model_.SetTypedText(typed.toStdString());
            Refresh();
        } else {
            edit_->setText(typed);
        }
        edit_->setFocus();
    });
    Refresh();
}

void TForm2::Open(int index)
{
    keys_->RememberFocus();
    storedBytes_ = StoredBytesShown();
    model_.SetFitTypedText(FitTypedTextChosen());
    model_.SetQuoteStyle(ChosenQuoteStyle());
    if (index < 0 || !model_.Open(static_cast<std::size_t>(index))) return;
    // The model is opened with a number counted from 0, while this call and the suggestions pane
    // get one counted from 1: index 0 is passed on as 1.
    otherScripts_.Count(main_.State(), model_.oldPhrase(), static_cast<std::uint32_t>(index + 1));
    sameTextLine_->setText(otherScripts_.Note());
    PrepareSpeller();
    suggestions_->ShowFor(static_cast<std::uint32_t>(index + 1), model_.fields().original.text);
    Refresh();
    CentreOn(this, &main_);
    show();
    raise();
    activateWindow();
    edit_->setFocus();
}

// "Apply" (the button, Enter, Ctrl+Enter): a change that reaches other
// scripts is confirmed first.
void TForm2::ApplyClick()
{
    // Enter and Ctrl+Enter get here without the button, so disabling the button alone would not
    // stop them.
    if (!model_.fields().applyEnabled) return;
    if (!otherScripts_.AllowsApply(this, main_.Prompts(), model_.fields().onlyThisPhrase)) return;
    livePage_->stop();
    model_.Apply();
    Refresh();
}

// "Cancel" (the button, Escape, a close from outside): nothing is written,
// and the preview shows the page file again instead of the live page.
void TForm2::CancelClick()
{
    livePage_->stop();
    model_.Cancel();
    // If the model still counts the dialog as open after the cancel, the live page stays; the
    // script page returns only once the phrase is closed.
    if (!model_.fields().visible) main_.PutBackScriptPage();
}

namespace {

// Holds back the messages of a change of the box's text: the box is in the
// middle of an edit then, and a message box opened inside it would stand
// over a box that is neither repainted nor takes keys. They are shown once
// the edit is done and the box reads what it should again.
class MessagesAfterTheEdit : public ForwardingShell {
public:
    using ForwardingShell::ForwardingShell;
    // The three kinds end up in one list in the order they came, and the kind is lost: an error or
    // a refusal is later shown as a plain message.
    void ShowMessage(const std::string& text) override { held.push_back(text); }
    void ReportError(const Error& error) override { held.push_back(error.what()); }
    void ShowRefusal(const std::string& text) override { held.push_back(text); }

    std::vector<std::string> held;
};

}  // namespace

void TForm2::EditChange(const QString& text)
{
    MessagesAfterTheEdit shell(main_.CommandShell());
    PassEditedText(shell, storedBytes_, text, "Edit Phrase", model_, &PhraseEditor::SetText,
                   &PhraseEditor::SetTypedText);
    // Puts the model's text back where it differs from what was typed, so the box is right before
    // a held message appears.
    Refresh();
    if (shell.held.empty()) {
        livePage_->start();
        return;
    }
    // A zero timer runs once control is back in the event loop, when the edit is over. The list is
    // moved into the lambda because shell ends with this method, and passing the dialog as context
    // drops the call if it is destroyed first.
    QTimer::singleShot(0, this, [this, held = std::move(shell.held)] {
        for (const std::string& message : held) main_.CommandShell().ShowMessage(message);
    });
}

// Ctrl+L anywhere in the dialog: the edit box and the buttons pass the key on.
void TForm2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_L && event->modifiers() == Qt::ControlModifier) {
        FitButtonClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::hideEvent(QHideEvent* event)
{
    // Hiding is how Refresh closes the dialog, so the size is saved here whatever led to it; the
    // constructor asks for it again.
    SetPhraseEditorSize(size());
    QDialog::hideEvent(event);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut && (watched == checkBox1_ || watched == fitTypedText_)) {
        // The box takes the focus as its letter toggles it; once it has, the
        // focus goes back to the text, so the next blank typed is a blank.
        QTimer::singleShot(0, edit_, [box = edit_] {
            if (box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
        });
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::FitButtonClick()
{
    // Ctrl+L comes here even in the byte view, where the Fit button is hidden and the box holds no
    // readable text to lay out.
    if (storedBytes_) return;
    if (!model_.FitTypedTextNow())
        main_.CommandShell().ReportError(InputError("Edit Phrase", model_.fields().typingRefusal));
    Refresh();
}

void TForm2::FitTypedTextClick(bool checked)
{
    SetFitTypedTextChosen(checked);
    model_.SetFitTypedText(checked);
    Refresh();
}

// Draws the whole dialog from the model's fields and sends no change back, so it can be repeated
// freely. The part that depends on the view runs first, because it sets the warning text that
// decides below whether warning_ is shown.
void TForm2::Refresh()
{
    const PhraseEditorFields& fields = model_.fields();
    preview_->setText(BytesAsCodePageView(fields.previewText));
    if (storedBytes_) {
        RefreshStoredBytes();
    } else {
        RefreshReadable();
    }
    for (QWidget* byteView : std::initializer_list<QWidget*>{label5_, panel1_}) byteView->setVisible(storedBytes_);
    for (QWidget* readable :
         std::initializer_list<QWidget*>{originalCaption_, original_, lengthLine_, fitButton_, fitTypedText_}) {
        readable->setVisible(!storedBytes_);
    }
    warning_->setVisible(!storedBytes_ && !warning_->text().isEmpty());
    addrlabel_->setText(QString::fromStdString(fields.addressLabel));
    label2_->setText(QString::number(fields.length));
    label2_->setStyleSheet(QStringLiteral("color: %1;").arg(ColourName(fields.lengthColour)));
    button1_->setEnabled(fields.applyEnabled);
    cancelButton_->setEnabled(fields.cancelEnabled);
    edit_->setEnabled(fields.editEnabled);
    fitButton_->setEnabled(fields.editEnabled);
    {
        const QSignalBlocker blocker(checkBox1_);
        checkBox1_->setChecked(fields.onlyThisPhrase);
    }
    label3_->setVisible(fields.progressVisible);
    filelable_->setText(QString::fromStdString(fields.fileLabel));
    if (!fields.visible && isVisible()) hide();
}

namespace {

// Puts `text` in the box unless it already reads so, keeping the cursor.
void SetBoxText(PhraseBox* box, const QString& text)
{
    // Setting the same text again would clear the undo history and the selection with each key
    // typed.
    if (box->text() == text) return;
    const QSignalBlocker blocker(box);
    const int cursor = box->cursorPosition();
    box->setText(text);
    // With the cursor at 9 and a new text of 6 characters it lands at 6; otherwise it keeps its
    // number, even if the text before it changed.
    box->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

}  // namespace

// The box and the name show bytes in the code page view, so readable_ gives the new phrase as
// text. A warning left from the readable view is cleared.
void TForm2::RefreshStoredBytes()
{
    const PhraseEditorFields& fields = model_.fields();
    SetBoxText(edit_, BytesAsCodePageView(fields.editText));
    readable_->setText(BytesAsReadableText(model_.newPhrase()));
    label4_->setText(BytesAsCodePageView(fields.nameLabel));
    warning_->clear();
}

// The box is filled first: marks are positions in its text, UnderlineMisspelt reads that text
// back, and PhraseBox skips marks that do not fit it.
void TForm2::RefreshReadable()
{
    const PhraseEditorFields& fields = model_.fields();
    SetBoxText(edit_, QString::fromStdString(fields.typedText));
    UnderlineUnshowable();
    UnderlineMisspelt();
    const QString note = QString::fromStdString(fields.originalNote);
    original_->setText(note.isEmpty() ? QString::fromStdString(fields.original.speaker + fields.original.text) : note);
    // setText leaves the cursor at the end, which would scroll a long line until its beginning is
    // out of sight.
    original_->setCursorPosition(0);
    readable_->setText(QString::fromStdString(fields.pageReads));
    label4_->setText(QString::fromStdString(fields.speaker));
    lengthLine_->setText(QString::fromStdString(fields.lengthLine));
    QString warning = QString::fromStdString(fields.warning.text);
    for (const std::string* line : {&fields.quotesWarning, &fields.typingNote}) {
        if (line->empty()) continue;
        warning += (warning.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(*line);
    }
    warning_->setText(warning);
    {
        const QSignalBlocker blocker(fitTypedText_);
        fitTypedText_->setChecked(fields.fitTypedText);
    }
}

// The places that will not show as typed are underlined in the edit box.
void TForm2::UnderlineUnshowable()
{
    // The ranges are used as positions in the box, which counts UTF-16 units and not UTF-8 bytes:
    // a Cyrillic word of five letters needs a count of 5, though it takes ten bytes in typedText.
    std::vector<PhraseBox::Mark> marks;
    for (const TypedRange& range : model_.fields().warning.ranges) {
        marks.push_back({static_cast<int>(range.first), static_cast<int>(range.count)});
    }
    edit_->SetUnshowableMarks(marks);
}

// The game's speller is loaded once for each game folder (the dictionary
// takes a moment to read). Without a dictionary nothing is underlined.
void TForm2::PrepareSpeller()
{
    const std::filesystem::path folder = main_.State().workDir;
    // The folder alone is not enough: where loading failed, spelling_ is empty, and the next Open
    // tries again.
    if (spelling_ && spellerFolder_ == folder) return;
    // spelling_ was built on *speller_, so it goes first and does not outlive it.
    spelling_.reset();
    speller_.reset();
    spellerFolder_ = folder;
    try {
        speller_ = MakeGameSpeller(folder);
        spelling_ = std::make_unique<TypedSpelling>(*speller_);
    } catch (const Error&) {
        speller_.reset();  // no dictionary on this machine: the text goes unmarked
    }
}

void TForm2::UnderlineMisspelt()
{
    std::vector<PhraseBox::Mark> marks;
    if (spelling_ && !storedBytes_) {
        for (const TypedWord& word : spelling_->Misspelt(edit_->text().toStdString())) {
            marks.push_back({static_cast<int>(word.first), static_cast<int>(word.count)});
        }
    }
    edit_->SetMisspeltMarks(marks);
}

// The box's menu (a right click, the menu key, Shift+F10): on a misspelt
// word the speller's suggestions and "Add to dictionary" first, then the
// box's own editing commands.
void TForm2::ShowBoxMenu(int position, const QPoint& globalPoint)
{
    // A new menu for each request, which deletes itself on closing. popup() below returns at once,
    // so the actions outlive this call and their lambdas hold copies of the word and the
    // suggestion.
    auto* menu = edit_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("EditMenu"));
    const PhraseBox::Mark word = edit_->MisspeltWordAt(position);
    if (spelling_ && word.count > 0 && edit_->isEnabled()) {
        const QString misspelt = edit_->text().mid(word.first, word.count);
        // New entries go in before this first standard command, so they stand in the order they
        // are added: suggestions, "Add to dictionary", a separator, then the editing commands.
        QAction* first = menu->actions().value(0);
        const std::vector<std::string> suggestions = spelling_->Suggestions(misspelt.toStdString());
        constexpr std::size_t kShownSuggestions = 8;
        for (std::size_t at = 0; at < suggestions.size() && at < kShownSuggestions; ++at) {
            const QString suggestion = QString::fromStdString(suggestions[at]);
            auto* action = new QAction(suggestion, menu);
            connect(action, &QAction::triggered, this,
                    [this, word, suggestion] { ReplaceWord(word.first, word.count, suggestion); });
            menu->insertAction(first, action);
        }
        if (suggestions.empty()) {
            auto* none = new QAction(QStringLiteral("(no suggestions)"), menu);
            none->setEnabled(false);
            menu->insertAction(first, none);
        }
        auto* add = new QAction(QStringLiteral("Add to dictionary"), menu);
        add->setObjectName(QStringLiteral("AddToDictionary"));
        connect(add, &QAction::triggered, this, [this, misspelt] { AddToDictionary(misspelt); });
        menu->insertAction(first, add);
        menu->insertSeparator(first);
    }
    menu->popup(globalPoint);
    // The first entry is the keyboard's, so Enter takes the best suggestion.
    if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().first());
}

// Swaps the word through a text cursor and not through setText, so that undo can take it back; the
// change runs EditChange as typing does. With first 4 and count 5, the characters between
// positions 4 and 9 are replaced, and the cursor ends up behind the new word.
void TForm2::ReplaceWord(int first, int count, const QString& word)
{
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(first);
    cursor.setPosition(first + count, QTextCursor::KeepAnchor);
    cursor.insertText(word);
    edit_->setTextCursor(cursor);
    edit_->setFocus(Qt::OtherFocusReason);
}

void TForm2::AddToDictionary(const QString& word)
{
    const std::string added = word.toStdString();
    AddToTeamWordList(main_.State(), main_.CommandShell(), added);
    main_.ShowNextChanges();
    // Known from now on even when the list could not take it: it was the
    // translator's choice.
    if (spelling_) spelling_->Accept(added);
    // The text has not changed, so no EditChange will come to redraw the marks.
    UnderlineMisspelt();
    edit_->setFocus(Qt::OtherFocusReason);
}

void TForm2::ShowLivePage()
{
    const PhraseEditorFields& fields = model_.fields();
    // The timer can fire after the dialog was closed or while the box is disabled; no page is
    // shown then, nor for an empty text.
    if (!fields.visible || !fields.editEnabled || fields.editText.empty()) return;
    // The page is worked out from the old and the new phrase in the model, whichever view the box
    // is in, and onlyThisPhrase goes along so that it follows the tick.
    const Bytes page = PageAfterChange(main_.State(), model_.selected(), model_.oldPhrase(), model_.newPhrase(),
                                       fields.onlyThisPhrase);
    main_.ShowLivePage(page, model_.selected().address);
}

void TForm2::DialogClosed()
{
    Refresh();
}

// Updates only the progress labels, not the whole dialog. repaint() draws at once; update() would
// wait for the event loop, which does not get its turn until the caller has returned.
void TForm2::FileLabelChanged(const std::string& text)
{
    label3_->setVisible(model_.fields().progressVisible);
    filelable_->setText(QString::fromStdString(text));
    filelable_->repaint();
    label3_->repaint();
}

}  // namespace orvane::gui
