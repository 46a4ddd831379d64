#include "gui/UserPrompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::gui {

// A box is parented to the window it speaks for, so that the window
// manager keeps it above that window (an editor stays on top of the others),
// and the keyboard goes back to the control that had it before.
void DialogPrompts::ShowMessage(QWidget* parent, const QString& text)
{
    const QPointer<QWidget> focus = parent != nullptr ? parent->window()->focusWidget() : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvane"), text, QMessageBox::Ok, parent);
    KeepAboveParent(box, parent);
    box.exec();
    GiveFocusBack(parent, focus);
}

namespace {

// The filters are written as "Description|*.ext"; Qt writes "Description (*.ext)".
QString QtFilter(const QString& filter)
{
    // "Updates|*.log" has its bar at 7 and becomes "Updates (*.log)"; a filter without a bar
    // passes through unchanged.
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0) return filter;
    return filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QStringLiteral(")");
}

}  // namespace

namespace {

bool StaysOnTop(const QWidget* window)
{
    return window != nullptr && window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

// A box for a window that stays on top of the others (the phrase editor,
// the progress window) stays on top too: in the normal layer the window
// manager would keep it under that window.
void KeepAboveParent(QWidget& box, QWidget* parent)
{
    if (StaysOnTop(parent)) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void GiveFocusBack(QWidget* parent, QWidget* focus)
{
    if (parent == nullptr || !parent->isVisible()) return;
    parent->window()->raise();
    parent->window()->activateWindow();
    if (focus != nullptr && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

QString DialogPrompts::ChooseFile(QWidget* parent, const QString& filter, const QString& startDirectory)
{
    return QFileDialog::getOpenFileName(parent, QString(), startDirectory, QtFilter(filter));
}

QString DialogPrompts::ChooseFileToSave(QWidget* parent, const QString& filter, const QString& startDirectory)
{
    // Qt itself asks before an existing file is chosen for overwriting.
    return QFileDialog::getSaveFileName(parent, QString(), startDirectory, QtFilter(filter));
}

bool DialogPrompts::Confirm(QWidget* parent, const QString& title, const QString& text)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QPlainTextEdit(text, &dialog);
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(720, 420);
    const QPointer<QWidget> focus = parent != nullptr ? parent->window()->focusWidget() : nullptr;
    KeepAboveParent(dialog, parent);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    const bool ok = dialog.exec() == QDialog::Accepted;
    GiveFocusBack(parent, focus);
    return ok;
}

std::optional<QString> DialogPrompts::AskText(QWidget* parent, const QString& title, const QString& label,
                                              const QString& initial)
{
    bool given = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &given);
    if (!given) return std::nullopt;
    return text;
}

}  // namespace orvane::gui
