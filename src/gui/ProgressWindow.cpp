#include "gui/ProgressWindow.h"

#include <algorithm>
#include <climits>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace orvane::gui {

TForm3::TForm3(QWidget* mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Orvane"));
    setFixedSize(395, 91);

    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(1, 8, 393, 24);
    label2_->setAlignment(Qt::AlignCenter);
    label2_->setStyleSheet(QStringLiteral("color: purple; font-size: 20px;"));

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(-3, 32, 396, 25);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; font-size: 16px;"));

    // A thin bar under the step line: how far the batch has come.
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    // Thin enough to stay clear of the OK button below it.
    bar_->setGeometry(20, 58, 355, 4);
    bar_->setTextVisible(false);
    bar_->setAlignment(Qt::AlignCenter);
    bar_->setStyleSheet(QStringLiteral("QProgressBar { font-size: 10px; }"));
    bar_->hide();
    // What the batch wrote, left of the OK button (the bar is too thin for it).
    filesWritten_ = new QLabel(this);
    filesWritten_->setObjectName(QStringLiteral("FilesWritten"));
    filesWritten_->setGeometry(4, 66, 150, 21);
    filesWritten_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    filesWritten_->hide();

    button1_ = new QPushButton(QStringLiteral("&OK"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(160, 64, 75, 25);
    button1_->setCursor(Qt::PointingHandCursor);
    button1_->setAutoDefault(false);
    // Enter closes the window as the button does once it shows.
    button1_->setDefault(true);
    button1_->hide();
    connect(button1_, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::ShowCentred()
{
    if (mainWindow_ != nullptr) {
        const QRect main = mainWindow_->frameGeometry();
        // Half of 395 by 91 is (197, 45), so a main window centred on (800, 500) puts the corner
        // at (603, 455).
        move(main.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TForm3::SetStatusLine(const QString& text)
{
    label2_->setText(text);
    label2_->repaint();
}

void TForm3::BeginBatch(std::size_t steps)
{
    bar_->setRange(0, static_cast<int>(std::min<std::size_t>(steps, INT_MAX)));
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->show();
    filesWritten_->hide();
}

void TForm3::ShowFilesWritten(std::size_t files)
{
    bar_->setValue(bar_->maximum());
    bar_->show();
    bar_->repaint();
    filesWritten_->setText(files == 1 ? QStringLiteral("1 file written")
                                      : QStringLiteral("%1 files written").arg(files));
    filesWritten_->show();
    filesWritten_->repaint();
}

void TForm3::SetStepLine(const QString& text)
{
    // An empty text clears the line without counting as a file; the test against the maximum holds
    // the bar when more lines come than steps were announced.
    if (!text.isEmpty() && bar_->value() < bar_->maximum()) bar_->setValue(bar_->value() + 1);
    // The batch runs on the window's thread and handles no events until it
    // ends, so the line is painted at once.
    label1_->setText(text);
    label1_->repaint();
}

// The batch has ended: the keyboard goes to OK, so that Enter, Space or
// Escape closes the window without the mouse.
void TForm3::ShowOk()
{
    button1_->show();
    raise();
    activateWindow();
    button1_->setFocus(Qt::OtherFocusReason);
}

void TForm3::Button1Click()
{
    hide();
    if (mainWindow_ == nullptr) return;
    mainWindow_->setEnabled(true);
    mainWindow_->activateWindow();
}

// QDialog's own Esc handling hides the window through reject(), which would not enable the main
// window, so Esc is taken first.
void TForm3::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Button1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // The window has no close box; whatever closes it acts as OK.
    Button1Click();
    event->accept();
}

}  // namespace orvane::gui
