/*
 * A list that reports the chosen row through one signal, whether the choice came from the mouse or
 * the keyboard, and stays silent while it is filled.
 */
#include "gui/FileListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

namespace orvane::gui {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("FileListBox1"));
    setCursor(Qt::PointingHandCursor);
    viewport()->setCursor(Qt::PointingHandCursor);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Bold dark blue (red 10, green 47, blue 153) on silver.
    setStyleSheet(
        QStringLiteral("QListWidget#FileListBox1 { background: #C0C0C0; color: rgb(10, 47, 153); "
                       "font-weight: bold; }"));
}

void FileListBox::SetFiles(const std::vector<std::string>& names, int chosen)
{
    // Blocks the list's own signals too, so that neither clear() nor setCurrentRow() looks like a
    // choice to a listener.
    const QSignalBlocker blocker(this);
    clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const std::string& name : names) addItem(new QListWidgetItem(icon, QString::fromStdString(name)));
    // A row out of range, such as -1, is skipped.
    if (chosen >= 0 && chosen < count()) setCurrentRow(chosen);
}

void FileListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // The row under the pointer at release counts; the empty area below the last line gives an
    // invalid index.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) emit Chosen(index.row());
}

void FileListBox::keyPressEvent(QKeyEvent* event)
{
    // Enter or Space chooses the line the keyboard stands on, which a list
    // just filled shows as current without having chosen it.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentRow() >= 0) {
        emit Chosen(currentRow());
        return;
    }
    // Comparing the row before and after means that Down on the last line emits nothing.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0) emit Chosen(currentRow());
}

}  // namespace orvane::gui
