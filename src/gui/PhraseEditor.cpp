#include "gui/PhraseEditor.h"

#include "gui/DialogKeys.h"
#include "gui/DialogWidgets.h"
#include "gui/EditedText.h"

#include "base/Errors.h"
#include "gui/MainWindow.h"
#include "gui/StoredText.h"
#include "gui/ViewSettings.h"
#include "gui/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvane::gui {
namespace {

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

TForm2::TForm2(TForm1& mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      main_(mainWindow),
      model_(mainWindow.State(), mainWindow.CommandShell(), *this)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Edit Phrase"));
    resize(620, 170);

    panel1_ = Named(new QFrame(this), "Panel1");
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    preview_ = Named(new QLabel(panel1_), "PreviewText");
    preview_->setWordWrap(true);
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
    edit_ = Named(new QLineEdit(this), "Edit");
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
    sameTextLine_->setToolTip(QStringLiteral("The other runs that hold this text; Apply changes them too "
                                             "unless \"Only this phrase\" is ticked"));
    for (QPushButton* button : {button1_, cancelButton_, fitButton_}) button->setAutoDefault(false);
    keys_ = new DialogKeys(this, {button1_, cancelButton_, checkBox1_},
                   {&main_, edit_, [this] { ApplyClick(); }, [this] { model_.Cancel(); }, [this] { model_.Cancel(); },
                    [this] { Refresh(); }});

    auto* layout = new QVBoxLayout(this);
    auto* originalRow = new QHBoxLayout;
    originalRow->addWidget(originalCaption_);
    originalRow->addWidget(original_, 1);
    layout->addLayout(originalRow);
    layout->addWidget(label5_);
    layout->addWidget(panel1_);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(addrlabel_);
    nameRow->addWidget(label4_, 1);
    nameRow->addWidget(edit_, 3);
    layout->addLayout(nameRow);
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
    // The rows keep together at the top when the dialog is taller than they need.
    layout->addStretch(1);

    connect(edit_, &QLineEdit::textChanged, this, &TForm2::EditChange);
    connect(button1_, &QPushButton::clicked, this, &TForm2::ApplyClick);
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        Refresh();
    });
    connect(checkBox1_, &QCheckBox::toggled, this, [this](bool checked) { model_.SetOnlyThisPhrase(checked); });
    connect(fitButton_, &QPushButton::clicked, this, &TForm2::FitButtonClick);
    connect(fitTypedText_, &QCheckBox::toggled, this, &TForm2::FitTypedTextClick);
    Refresh();
}

void TForm2::Open(int index)
{
    keys_->RememberFocus();
    storedBytes_ = StoredBytesShown();
    model_.SetFitTypedText(FitTypedTextChosen());
    if (index < 0 || !model_.Open(static_cast<std::size_t>(index))) return;
    otherScripts_.Count(main_.State(), model_.oldPhrase(), static_cast<std::uint32_t>(index + 1));
    sameTextLine_->setText(otherScripts_.Note());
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
    if (!model_.fields().applyEnabled) return;
    if (!otherScripts_.AllowsApply(this, main_.Prompts(), model_.fields().onlyThisPhrase)) return;
    model_.Apply();
    Refresh();
}

void TForm2::EditChange(const QString& text)
{
    PassEditedText(main_.CommandShell(), storedBytes_, text, "Edit Phrase", model_, &PhraseEditor::SetText,
                   &PhraseEditor::SetTypedText);
    Refresh();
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

void TForm2::FitButtonClick()
{
    if (storedBytes_) return;
    if (!model_.FitTypedTextNow()) main_.CommandShell().ReportError(InputError("Edit Phrase", model_.fields().typingRefusal));
    Refresh();
}

void TForm2::FitTypedTextClick(bool checked)
{
    SetFitTypedTextChosen(checked);
    model_.SetFitTypedText(checked);
    Refresh();
}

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
    for (QWidget* readable : std::initializer_list<QWidget*>{originalCaption_, original_, lengthLine_, fitButton_,
                                                             fitTypedText_}) {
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
void SetBoxText(QLineEdit* box, const QString& text)
{
    if (box->text() == text) return;
    const QSignalBlocker blocker(box);
    const int cursor = box->cursorPosition();
    box->setText(text);
    box->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

}  // namespace

void TForm2::RefreshStoredBytes()
{
    const PhraseEditorFields& fields = model_.fields();
    SetBoxText(edit_, BytesAsCodePageView(fields.editText));
    readable_->setText(BytesAsReadableText(model_.newPhrase()));
    label4_->setText(BytesAsCodePageView(fields.nameLabel));
    warning_->clear();
}

void TForm2::RefreshReadable()
{
    const PhraseEditorFields& fields = model_.fields();
    SetBoxText(edit_, QString::fromStdString(fields.typedText));
    UnderlineUnshowable();
    const QString note = QString::fromStdString(fields.originalNote);
    original_->setText(note.isEmpty() ? QString::fromStdString(fields.original.speaker + fields.original.text) : note);
    original_->setCursorPosition(0);
    readable_->setText(QString::fromStdString(fields.pageReads));
    label4_->setText(QString::fromStdString(fields.speaker));
    lengthLine_->setText(QString::fromStdString(fields.lengthLine));
    QString warning = QString::fromStdString(fields.warning.text);
    if (!fields.typingNote.empty()) {
        warning += (warning.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(fields.typingNote);
    }
    warning_->setText(warning);
    {
        const QSignalBlocker blocker(fitTypedText_);
        fitTypedText_->setChecked(fields.fitTypedText);
    }
}

// The places that will not show as typed get a red wavy underline in the
// edit box. A line edit draws formats only from an input method's event, so
// the marks are sent as one, with no text to commit.
void TForm2::UnderlineUnshowable()
{
    QTextCharFormat mark;
    mark.setFontUnderline(true);
    mark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    mark.setUnderlineColor(Qt::red);
    QList<QInputMethodEvent::Attribute> attributes;
    const int cursor = edit_->cursorPosition();
    for (const TypedRange& range : model_.fields().warning.ranges) {
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, static_cast<int>(range.first) - cursor,
                                                   static_cast<int>(range.count), mark);
    }
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(edit_, &event);
}

void TForm2::DialogClosed()
{
    Refresh();
}

void TForm2::FileLabelChanged(const std::string& text)
{
    label3_->setVisible(model_.fields().progressVisible);
    filelable_->setText(QString::fromStdString(text));
    filelable_->repaint();
    label3_->repaint();
}

}  // namespace orvane::gui
