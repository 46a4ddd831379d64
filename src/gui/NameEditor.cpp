/*
 * Shows the speaker rename dialog as a view over `model_`, which holds the name and decides what
 * is enabled and visible. Typed text goes through Edit1Change into the model, the buttons call its
 * Apply and Cancel, and Refresh then copies the model's fields back into the widgets. Open picks
 * the phrase and fixes `storedBytes_`, which decides for that opening whether the name is edited
 * as a code-page view of bytes or as readable text.
 */
#include "gui/NameEditor.h"

#include "gui/GlossaryNameOffer.h"
#include "shell/GameRuns.h"
#include "shell/SameTextPlaces.h"
#include "text/TranslationStats.h"

#include "gui/DialogKeys.h"
#include "gui/DialogWidgets.h"
#include "gui/EditedText.h"

#include "base/Errors.h"
#include "gui/MainWindow.h"
#include "gui/StoredText.h"
#include "gui/ViewSettings.h"
#include "gui/WindowPlacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvane::gui {

// Without a parent the dialog is a top-level window of its own, so Open centres it on the main
// window itself. The window flags leave only a title, with no close button.
TForm4::TForm4(TForm1& mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(mainWindow),
      model_(mainWindow.State(), mainWindow.CommandShell(), *this)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Edit Name"));
    resize(380, 150);

    panel1_ = Named(new QFrame(this), "Panel1");
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panelText_ = Named(new QLabel(panel1_), "PanelText");
    // The label would otherwise guess the format, and a name holding "<" could be drawn as markup.
    panelText_->setTextFormat(Qt::PlainText);
    auto* panelLayout = new QVBoxLayout(panel1_);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    panelLayout->addWidget(panelText_);
    label1_ = Named(new QLabel(QStringLiteral("["), this), "Label1");
    edit1_ = Named(new QLineEdit(this), "Edit1");
    label2_ = Named(new QLabel(QStringLiteral("]:"), this), "Label2");
    readable_ = Named(new QLineEdit(this), "ReadableLine");
    readable_->setReadOnly(true);
    readable_->setFocusPolicy(Qt::NoFocus);
    readable_->setStyleSheet(QStringLiteral("QLineEdit { background: #F4F4F4; }"));
    readable_->setToolTip(QStringLiteral("The new speaker tag as the script page reads it"));
    oButton_ = Named(new QPushButton(QStringLiteral("&OK"), this), "oButton");
    label3_ = Named(new QLabel(this), "Label3");
    reachLine_ = Named(new QLabel(this), "ReachLine");
    reachLine_->setToolTip(
        QStringLiteral("The phrases OK renames: every phrase of every script that begins with "
                       "this speaker's tag"));
    cButton_ = Named(new QPushButton(QStringLiteral("&Cancel"), this), "cButton");
    originalCaption_ = Named(new QLabel(QStringLiteral("Original:"), this), "OriginalCaption");
    original_ = Named(new QLineEdit(this), "OriginalSpeaker");
    original_->setReadOnly(true);
    // Tab passes over this field, but a click still lets the user select and copy the name.
    original_->setFocusPolicy(Qt::ClickFocus);
    original_->setStyleSheet(QStringLiteral("QLineEdit { background: #F4F4F4; }"));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in the name
    // field would press it.
    for (QPushButton* button : {oButton_, cButton_}) button->setAutoDefault(false);
    // Must come after the field and the buttons are created: their pointers have no initial value
    // before that.
    keys_ = new DialogKeys(this, {oButton_, cButton_},
                           {&main_, edit1_, [this] { model_.Apply(); }, [this] { model_.Cancel(); },
                            [this] { model_.Cancel(); }, [this] { Refresh(); }});

    auto* layout = new QVBoxLayout(this);
    auto* originalRow = new QHBoxLayout;
    originalRow->addWidget(originalCaption_);
    originalRow->addWidget(original_, 1);
    glossaryName_ = new GlossaryNameOffer(main_.State(), this);
    originalRow->addWidget(glossaryName_);
    layout->addLayout(originalRow);
    layout->addWidget(panel1_);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label1_);
    nameRow->addWidget(edit1_, 1);
    nameRow->addWidget(label2_);
    layout->addLayout(nameRow);
    layout->addWidget(readable_);
    layout->addWidget(reachLine_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(oButton_);
    buttonRow->addWidget(label3_, 1);
    buttonRow->addWidget(cButton_);
    layout->addLayout(buttonRow);

    connect(edit1_, &QLineEdit::textChanged, this, &TForm4::Edit1Change);
    // Setting the text emits textChanged, so a chosen name reaches the model the same way as a
    // typed one.
    connect(glossaryName_, &GlossaryNameOffer::Chosen, this, [this](const QString& name) {
        if (storedBytes_) return;
        edit1_->setText(name);
        edit1_->setFocus();
    });
    connect(oButton_, &QPushButton::clicked, this, [this] {
        model_.Apply();
        Refresh();
    });
    connect(cButton_, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        Refresh();
    });
    Refresh();
}

// How far OK reaches, before it is pressed: "1,666 places in 120 scripts".
void TForm4::ShowReach()
{
    const AppState& state = main_.State();
    try {
        // Matches the tag the phrases have now, not the name being typed, so the count is made
        // once per opening.
        const SameTextPlaces places = PlacesWithPrefix(LoadGameRuns(state.workDir, RunTexts::StatusOnly),
                                                       model_.oldPrefix(), ListedScriptName(state));
        // One run in one script reads "1 place in 1 script"; two runs there read "2 places in 1
        // script".
        reachLine_->setText(QStringLiteral("%1 %2 in %3 %4")
                                .arg(QString::fromStdString(WithThousandsSeparators(places.runs)),
                                     places.runs == 1 ? QStringLiteral("place") : QStringLiteral("places"),
                                     QString::fromStdString(WithThousandsSeparators(places.scripts)),
                                     places.scripts == 1 ? QStringLiteral("script") : QStringLiteral("scripts")));
    } catch (const Error&) {
        reachLine_->clear();  // a script that cannot be read: OK reports it when it meets it
    }
}

void TForm4::Open(int index)
{
    // Has to run before show() and activateWindow() move the focus here.
    keys_->RememberFocus();
    storedBytes_ = StoredBytesShown();
    // A negative index is refused before the cast, which would turn -1 into a huge line number.
    if (index < 0 || !model_.Open(static_cast<std::size_t>(index))) return;
    // Needs the opened model, whose old prefix it counts.
    ShowReach();
    glossaryName_->ShowFor(model_.fields().originalSpeaker);
    // The offered name is readable text, which does not fit a field showing the code-page view.
    if (storedBytes_) glossaryName_->hide();
    Refresh();
    CentreOn(this, &main_);
    show();
    // When the dialog is already open, show() changes nothing; these two calls bring it to the
    // front.
    raise();
    activateWindow();
    edit1_->setFocus();
}

void TForm4::Edit1Change(const QString& text)
{
    PassEditedText(main_.CommandShell(), storedBytes_, text, "Edit Name", model_, &NameEditor::SetName,
                   &NameEditor::SetTypedName);
    // Shows the new tag for each edit, and puts the model's name back into the field if it differs
    // from the typed text.
    Refresh();
}

void TForm4::Refresh()
{
    const NameEditorFields& fields = model_.fields();
    const QString name = storedBytes_ ? BytesAsCodePageView(fields.name) : QString::fromStdString(fields.typedName);
    // While typing, the two usually agree, and skipping setText keeps the field's undo history and
    // selection.
    if (edit1_->text() != name) {
        // Without the blocker, setText would emit textChanged and run Edit1Change, and so Refresh,
        // from within itself.
        const QSignalBlocker blocker(edit1_);
        const int cursor = edit1_->cursorPosition();
        edit1_->setText(name);
        // setText moves the cursor to the end, so it is put back, at most to the new end: from 7
        // in a name now 5 long, it goes to 5.
        edit1_->setCursorPosition(std::min(cursor, static_cast<int>(name.size())));
    }
    panelText_->setText(BytesAsCodePageView(fields.panelText));
    readable_->setText(storedBytes_ ? BytesAsReadableText(model_.newPrefix())
                                    : QString::fromStdString(fields.pageReads));
    panel1_->setVisible(storedBytes_);
    originalCaption_->setVisible(!storedBytes_);
    original_->setVisible(!storedBytes_);
    original_->setText(QString::fromStdString(fields.originalSpeaker));
    oButton_->setEnabled(fields.okEnabled);
    cButton_->setEnabled(fields.cancelEnabled);
    edit1_->setEnabled(fields.editEnabled);
    label3_->setText(QString::fromStdString(fields.fileLabel));
    // The one place that hides the dialog: Apply and Cancel take effect on screen once `visible`
    // is false and Refresh runs.
    if (!fields.visible && isVisible()) hide();
}

void TForm4::DialogClosed()
{
    Refresh();
}

void TForm4::FileLabelChanged(const std::string& text)
{
    label3_->setText(QString::fromStdString(text));
    // Paints at once, since a plain update would wait for the event loop, which does not run while
    // a command keeps this thread busy.
    label3_->repaint();
}

}  // namespace orvane::gui
