/*
 * Lists runs in a dock and reports which one the user opens; it neither searches nor opens scripts
 * itself. SetRows fills the tree and places_ side by side, so that top-level item n stands for
 * places_[n]. Activating a row looks up its place by that index and emits RunOpened, while Enter
 * in the search box emits SearchAsked and leaves the text to be read through SearchText. Sorting
 * or inserting rows in the tree alone would break the pairing.
 */
#include "gui/RunResultsPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane::gui {

RunResultsPanel::RunResultsPanel(const QString& objectName, const QString& title, const QStringList& headers,
                                 bool withSearch, QWidget* parent)
    : QDockWidget(title, parent)
{
    setObjectName(objectName);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(3);
    auto* top = new QHBoxLayout;
    // Without a search box search_ stays null, which SearchText and FocusSearch test for.
    if (withSearch) {
        search_ = new QLineEdit;
        search_->setObjectName(objectName + QStringLiteral("Search"));
        search_->setClearButtonEnabled(true);
        search_->setPlaceholderText(QStringLiteral("Text, original or address; Enter searches every script"));
        connect(search_, &QLineEdit::returnPressed, this, &RunResultsPanel::SearchAsked);
        top->addWidget(search_, 1);
    }
    summary_ = new QLabel;
    summary_->setObjectName(objectName + QStringLiteral("Summary"));
    top->addWidget(summary_);
    column->addLayout(top);
    rows_ = new QTreeWidget;
    rows_->setObjectName(objectName + QStringLiteral("Rows"));
    rows_->setColumnCount(static_cast<int>(headers.size()));
    rows_->setHeaderLabels(headers);
    rows_->setRootIsDecorated(false);
    // Lets the view measure one row instead of each, which matters with thousands of them; it
    // requires rows of equal height.
    rows_->setUniformRowHeights(true);
    rows_->setAllColumnsShowFocus(true);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->header()->setStretchLastSection(true);
    // Enter and a double click both activate a row.
    connect(rows_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = rows_->indexOfTopLevelItem(item);
        // The index is -1 for an item that is not top-level.
        if (row < 0 || static_cast<std::size_t>(row) >= places_.size()) return;
        // Both names refer into places_, so they hold only until SetRows clears it.
        const auto& [script, line] = places_[static_cast<std::size_t>(row)];
        emit RunOpened(script, line);
    });
    column->addWidget(rows_, 1);
    setWidget(body);
}

void RunResultsPanel::SetRows(const std::vector<RunResultRow>& rows, const QString& summary)
{
    // Painting is held back until the rows are in and the columns sized.
    rows_->setUpdatesEnabled(false);
    rows_->clear();
    places_.clear();
    QList<QTreeWidgetItem*> items;
    for (std::size_t at = 0; at < rows.size() && at < kMaxRows; ++at) {
        items.append(new QTreeWidgetItem(rows[at].cells));
        places_.emplace_back(rows[at].script, rows[at].line);
    }
    // The tree takes ownership of the items here, and its next clear() deletes them.
    rows_->addTopLevelItems(items);
    // The last column is left out because it stretches: of four columns, 0 to 2 are sized.
    for (int column = 0; column + 1 < rows_->columnCount(); ++column) rows_->resizeColumnToContents(column);
    rows_->setUpdatesEnabled(true);
    // Gives the keyboard a row to start from, so that Enter after FocusRows opens the first run.
    if (!items.isEmpty()) rows_->setCurrentItem(items.first());
    summary_->setText(summary);
}

QString RunResultsPanel::SearchText() const
{
    return search_ != nullptr ? search_->text() : QString();
}

void RunResultsPanel::FocusSearch()
{
    if (search_ == nullptr) return FocusRows();
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll();
}

void RunResultsPanel::FocusRows()
{
    rows_->setFocus(Qt::OtherFocusReason);
}

}  // namespace orvane::gui
