#include "gui/UserPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace orvane::gui {

void DialogPrompts::ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvane"), text, QMessageBox::Ok, parent);
    box.exec();
}

QString DialogPrompts::ChooseFile(QWidget* parent, const QString& filter, const QString& startDirectory)
{
    // The filters are written as "Description|*.ext"; Qt writes "Description (*.ext)".
    QString qtFilter = filter;
    const qsizetype bar = filter.indexOf(u'|');
    if (bar >= 0) qtFilter = filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QStringLiteral(")");
    return QFileDialog::getOpenFileName(parent, QString(), startDirectory, qtFilter);
}

}  // namespace orvane::gui
