/*
 * Shows the records of a replayed log and passes the user's answers to a model that holds the
 * state. Each button calls the model, then Refresh copies the model's fields into the widgets and
 * hides the window when they say so. Start opens a log and is the one place that shows the window.
 * The form also hands itself to the model, and FileLabelChanged sets the file label outside a
 * refresh.
 */
#include "gui/UpdateDialog.h"

#include "gui/DialogKeys.h"
#include "gui/DialogWidgets.h"

#include "gui/MainWindow.h"
#include "gui/StoredText.h"
#include "gui/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace orvane::gui {
namespace {

QPlainTextEdit* DisplayMemo(const char* name, bool shaded)
{
    auto* memo = Named(new QPlainTextEdit, name);
    // What is typed into the memos is never used, so they only display.
    memo->setReadOnly(true);
    memo->setFixedHeight(48);
    if (shaded) memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #D8D8D8; }"));
    return memo;
}

QLabel* ReadableLabel(const char* name)
{
    auto* label = Named(new QLabel, name);
    // Plain text, so a phrase with angle brackets appears as it is and is not taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #404040;"));
    return label;
}

}  // namespace

// The title bar has no close button, because CustomizeWindowHint is set without the hint for one.
// The model receives *this before the body has made any widget, so FileLabelChanged may not be
// called until the body has run.
TForm5::TForm5(TForm1& mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(mainWindow),
      model_(mainWindow.State(), mainWindow.CommandShell(), *this)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Update"));
    setModal(false);

    memo1_ = DisplayMemo("Memo1", true);
    memo1Readable_ = ReadableLabel("Memo1Readable");
    memo2_ = DisplayMemo("Memo2", false);
    memo2Readable_ = ReadableLabel("Memo2Readable");
    checkBox1_ = Named(new QCheckBox(QStringLiteral("&This phrase only")), "CheckBox1");
    button1_ = Named(new QPushButton(QStringLiteral("&OK")), "Button1");
    button3_ = Named(new QPushButton(QStringLiteral("&Skip")), "Button3");
    button2_ = Named(new QPushButton(QStringLiteral("&Exit")), "Button2");
    filelable_ = Named(new QLabel, "filelable");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then click
    // one of them, such as OK.
    for (QPushButton* button : {button1_, button3_, button2_}) button->setAutoDefault(false);

    recordContext_ = Named(new QLabel, "RecordContext");
    recordContext_->setTextFormat(Qt::PlainText);

    auto* layout = new QGridLayout(this);
    layout->addWidget(recordContext_, 0, 1, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("OLD")), 1, 0, Qt::AlignTop);
    layout->addWidget(memo1_, 1, 1, 1, 4);
    layout->addWidget(memo1Readable_, 2, 1, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("NEW")), 3, 0, Qt::AlignTop);
    layout->addWidget(memo2_, 3, 1, 1, 4);
    layout->addWidget(memo2Readable_, 4, 1, 1, 4);
    layout->addWidget(checkBox1_, 5, 1);
    layout->addWidget(button1_, 5, 2);
    layout->addWidget(button3_, 5, 3);
    layout->addWidget(button2_, 5, 4);
    layout->addWidget(filelable_, 6, 1, 1, 4);
    setFixedSize(520, 284);

    // No Refresh is needed, as the box already shows the new state.
    connect(checkBox1_, &QCheckBox::toggled, this, [this](bool checked) { model_.SetThisPhraseOnly(checked); });
    // Accept changes only the model; without the Refresh the window would keep the fields from
    // before the click.
    connect(button1_, &QPushButton::clicked, this, [this] {
        model_.Accept();
        Refresh();
    });
    connect(button3_, &QPushButton::clicked, this, [this] {
        model_.Skip();
        Refresh();
    });
    connect(button2_, &QPushButton::clicked, this, [this] {
        model_.Exit();
        Refresh();
    });
    // Escape does nothing: the replay is left only by its Exit button, or by
    // a close from outside, which leaves it as Exit does.
    keys_ = new DialogKeys(this, {}, {&main_, nullptr, {}, {}, [this] { model_.Exit(); }, [this] { Refresh(); }});
    Refresh();
}

void TForm5::Start(const std::filesystem::path& chosenLog)
{
    // Comes first, while the focus has not yet moved to this window, as it does on show().
    keys_->RememberFocus();
    if (!model_.Open(chosenLog)) {
        // A window still up from an earlier log has to follow the model's fields even when the new
        // one does not open.
        Refresh();
        return;
    }
    Refresh();
    // A log can open and still leave nothing to show, so `visible` decides, not the result of
    // Open.
    if (!model_.fields().visible) return;
    CentreOn(this, &main_);
    show();
    raise();
    activateWindow();
}

void TForm5::Refresh()
{
    const UpdateDialogFields& fields = model_.fields();
    recordContext_->setText(QString::fromStdString(fields.context));
    // Each text appears twice: byte for byte in the box, and as it was typed in the label under
    // it.
    memo1_->setPlainText(BytesAsCodePageView(fields.oldText));
    memo1Readable_->setText(BytesAsTypedText(fields.oldText));
    memo2_->setPlainText(BytesAsCodePageView(fields.newText));
    memo2Readable_->setText(BytesAsTypedText(fields.newText));
    {
        // setChecked emits toggled when the state changes, which would call SetThisPhraseOnly from
        // within a refresh. The blocker silences the box until this block ends.
        const QSignalBlocker blocker(checkBox1_);
        checkBox1_->setChecked(fields.thisPhraseOnly);
    }
    button1_->setEnabled(fields.okEnabled);
    button3_->setEnabled(fields.skipEnabled);
    filelable_->setText(QString::fromStdString(fields.fileLabel));
    if (!fields.visible && isVisible()) hide();
}

void TForm5::FileLabelChanged(const std::string& text)
{
    filelable_->setText(QString::fromStdString(text));
    // setText alone waits for the event loop to paint. Drawing at once lets the label change even
    // while the caller is busy and no events are handled.
    filelable_->repaint();
}

}  // namespace orvane::gui
