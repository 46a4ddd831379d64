#include "gui/UserPrompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvane::gui {

void DialogPrompts::ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvane"), text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {

// The filters are written as "Description|*.ext"; Qt writes "Description (*.ext)".
QString QtFilter(const QString& filter)
{
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0) return filter;
    return filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QStringLiteral(")");
}

}  // namespace

QString DialogPrompts::ChooseFile(QWidget* parent, const QString& filter, const QString& startDirectory)
{
    return QFileDialog::getOpenFileName(parent, QString(), startDirectory, QtFilter(filter));
}

QString DialogPrompts::ChooseFileToSave(QWidget* parent, const QString& filter, const QString& startDirectory)
{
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
    return dialog.exec() == QDialog::Accepted;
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
