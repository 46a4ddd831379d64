#include "gui/PhraseEditor.h"

#include "gui/DialogKeys.h"

#include "base/Errors.h"
#include "gui/MainWindow.h"
#include "gui/StoredText.h"
#include "gui/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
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

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

TForm2::TForm2(TForm1& mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      main_(mainWindow),
      model_(mainWindow.State(), mainWindow.CommandShell(), *this)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Edit Phrase"));
    resize(560, 190);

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
    button1_ = Named(new QPushButton(QStringLiteral("Apply"), this), "Button1");
    checkBox1_ = Named(new QCheckBox(QStringLiteral("Only this phrase"), this), "CheckBox1");
    label1_ = Named(new QLabel(QStringLiteral("Length :"), this), "Label1");
    label2_ = Named(new QLabel(this), "Label2");
    cancelButton_ = Named(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton");
    label3_ = Named(new QLabel(QString::fromLatin1(kUpdatingCaption), this), "Label3");
    filelable_ = Named(new QLabel(this), "filelable");
    for (QPushButton* button : {button1_, cancelButton_}) button->setAutoDefault(false);
    keys_ = new DialogKeys(this, {button1_, cancelButton_, checkBox1_},
                   {&main_, edit_, [this] { model_.Apply(); }, [this] { model_.Cancel(); }, [this] { model_.Cancel(); },
                    [this] { Refresh(); }});

    auto* layout = new QVBoxLayout(this);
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
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(button1_);
    buttonRow->addWidget(checkBox1_);
    buttonRow->addWidget(label1_);
    buttonRow->addWidget(label2_);
    buttonRow->addStretch(1);
    buttonRow->addWidget(cancelButton_);
    layout->addLayout(buttonRow);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(label3_);
    progressRow->addWidget(filelable_, 1);
    layout->addLayout(progressRow);

    connect(edit_, &QLineEdit::textChanged, this, &TForm2::EditChange);
    connect(button1_, &QPushButton::clicked, this, [this] {
        model_.Apply();
        Refresh();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        Refresh();
    });
    connect(checkBox1_, &QCheckBox::toggled, this, [this](bool checked) { model_.SetOnlyThisPhrase(checked); });
    Refresh();
}

void TForm2::Open(int index)
{
    keys_->RememberFocus();
    if (index < 0 || !model_.Open(static_cast<std::size_t>(index))) return;
    Refresh();
    CentreOn(this, &main_);
    show();
    raise();
    activateWindow();
    edit_->setFocus();
}

void TForm2::EditChange(const QString& text)
{
    try {
        model_.SetText(TypedTextAsBytes(text, "Edit Phrase"));
    } catch (const Error& error) {
        // The character cannot be stored: the box goes back to what it held.
        main_.CommandShell().ReportError(error);
    }
    Refresh();
}

void TForm2::Refresh()
{
    const PhraseEditorFields& fields = model_.fields();
    const QString editText = BytesAsCodePageView(fields.editText);
    if (edit_->text() != editText) {
        const QSignalBlocker blocker(edit_);
        const int cursor = edit_->cursorPosition();
        edit_->setText(editText);
        edit_->setCursorPosition(std::min(cursor, static_cast<int>(editText.size())));
    }
    preview_->setText(BytesAsCodePageView(fields.previewText));
    readable_->setText(BytesAsReadableText(model_.newPhrase()));
    addrlabel_->setText(QString::fromStdString(fields.addressLabel));
    label4_->setText(BytesAsCodePageView(fields.nameLabel));
    label2_->setText(QString::number(fields.length));
    label2_->setStyleSheet(QStringLiteral("color: %1;").arg(ColourName(fields.lengthColour)));
    button1_->setEnabled(fields.applyEnabled);
    cancelButton_->setEnabled(fields.cancelEnabled);
    edit_->setEnabled(fields.editEnabled);
    {
        const QSignalBlocker blocker(checkBox1_);
        checkBox1_->setChecked(fields.onlyThisPhrase);
    }
    label3_->setVisible(fields.progressVisible);
    filelable_->setText(QString::fromStdString(fields.fileLabel));
    if (!fields.visible && isVisible()) hide();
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
