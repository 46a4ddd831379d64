/*
 * Lists findings narrowed by check, script and search text, and signals which one the user opens.
 * SetFindings stores the findings; it and each change of a filter lead to ShowRows, which gets
 * matching positions from FilterFindings and fills the tree. shown_ runs parallel to the tree's
 * rows, so a row number leads through it to an entry of findings_. previous_ keeps copies of the
 * listed findings, because positions alone lose their meaning once findings_ is replaced.
 */
#include "gui/FindingsPanel.h"

#include "gui/ViewSettings.h"
#include "text/TranslationStats.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>
#include <optional>
#include <tuple>

namespace orvane::gui {

namespace {

// Holds the bare check name, since the item's text also carries the count.
constexpr int kCheckRole = Qt::UserRole;
// Fixed rows at the head of the script box. Script names start at row 2, so an index above
// kCurrentScript means one named script.
constexpr int kAllScripts = 0;
constexpr int kCurrentScript = 1;

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Count(std::size_t number)
{
    return Utf8(WithThousandsSeparators(number));
}

QTreeWidgetItem* RowOf(const Finding& finding)
{
    // The address is padded to eight hexadecimal digits: 0x1a40 shows as 00001a40. The row has no
    // parent until ShowRows hands it to the tree.
    return new QTreeWidgetItem({Utf8(finding.script), QString::number(finding.line),
                                QStringLiteral("%1").arg(finding.address, 8, 16, QLatin1Char('0')), Utf8(finding.check),
                                Utf8(finding.message)});
}

bool SamePlace(const Finding& a, const Finding& b)
{
    // Compares contents rather than positions, since a new set of findings may list the same one
    // elsewhere. The address takes no part.
    return std::tie(a.script, a.line, a.check, a.message) == std::tie(b.script, b.line, b.check, b.message);
}

}  // namespace

FindingsPanel::FindingsPanel(QWidget* parent) : QDockWidget(QStringLiteral("Check translation"), parent)
{
    setObjectName(QStringLiteral("FindingsPanel"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(3);

    auto* top = new QHBoxLayout;
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("FindingsSearch"));
    search_->setClearButtonEnabled(true);
    search_->setPlaceholderText(QStringLiteral("Search the findings: script, check or message"));
    top->addWidget(search_, 1);
    scripts_ = new QComboBox;
    scripts_->setObjectName(QStringLiteral("FindingsScripts"));
    scripts_->addItems({QStringLiteral("All scripts"), QStringLiteral("Current script")});
    top->addWidget(scripts_);
    quotes_ = new QComboBox;
    quotes_->setObjectName(QStringLiteral("FindingsQuotes"));
    quotes_->setToolTip(QStringLiteral("The double quotes the project writes, for quotes-style"));
    for (const QuoteStyle style : {QuoteStyle::Guillemets, QuoteStyle::German, QuoteStyle::English}) {
        const std::string_view name = QuoteStyleName(style);
        quotes_->addItem(QStringLiteral("Quotes ") + QString::fromUtf8(name.data(), static_cast<int>(name.size())),
                         static_cast<int>(style));
    }
    // Set before the signal is connected, so that showing the kept style does not save it again or
    // emit QuoteStyleChosen.
    quotes_->setCurrentIndex(quotes_->findData(static_cast<int>(ChosenQuoteStyle())));
    connect(quotes_, &QComboBox::currentIndexChanged, this, [this] {
        SetChosenQuoteStyle(static_cast<QuoteStyle>(quotes_->currentData().toInt()));
        emit QuoteStyleChosen();
    });
    top->addWidget(quotes_);
    spelling_ = new QProgressBar;
    spelling_->setObjectName(QStringLiteral("FindingsSpelling"));
    spelling_->setFormat(QStringLiteral("Spelling %v of %m words"));
    spelling_->setMaximumWidth(260);
    spelling_->hide();
    top->addWidget(spelling_);
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("FindingsPanelSummary"));
    top->addWidget(summary_);
    column->addLayout(top);

    auto* split = new QSplitter(Qt::Horizontal);
    checks_ = new QListWidget;
    checks_->setObjectName(QStringLiteral("FindingsChecks"));
    split->addWidget(checks_);
    rows_ = new QTreeWidget;
    rows_->setObjectName(QStringLiteral("FindingsPanelRows"));
    rows_->setHeaderLabels({QStringLiteral("Script"), QStringLiteral("Line"), QStringLiteral("Address"),
                            QStringLiteral("Check"), QStringLiteral("Message")});
    rows_->setRootIsDecorated(false);
    rows_->setUniformRowHeights(true);
    rows_->setAllColumnsShowFocus(true);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->header()->setStretchLastSection(true);
    split->addWidget(rows_);
    split->setStretchFactor(1, 1);
    split->setSizes({170, 600});
    column->addWidget(split, 1);
    setWidget(body);

    // The rows follow the order of check::kAll, and ShowCounts pairs them by position with the
    // result of CountFindingsByCheck.
    for (const std::string_view check : check::kAll) {
        auto* item = new QListWidgetItem(checks_);
        item->setData(kCheckRole, QString::fromLatin1(check.data(), static_cast<int>(check.size())));
        item->setToolTip(
            QString::fromUtf8(CheckDescription(check).data(), static_cast<int>(CheckDescription(check).size())));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    }
    // Gives the new rows their text and ticks before itemChanged is connected.
    ShowCounts();
    connect(checks_, &QListWidget::itemChanged, this, &FindingsPanel::ChecksTicked);
    connect(scripts_, &QComboBox::currentIndexChanged, this, &FindingsPanel::ShowRows);
    // The search waits until the keys rest, so that a long list is not drawn again at every key.
    auto* searchPause = new QTimer(this);
    searchPause->setSingleShot(true);
    searchPause->setInterval(150);
    // Starting a running timer restarts it, so keys less than 150 ms apart lead to a single redraw
    // after the last one.
    connect(search_, &QLineEdit::textChanged, searchPause, qOverload<>(&QTimer::start));
    connect(searchPause, &QTimer::timeout, this, &FindingsPanel::ShowRows);
    // Enter and a double click both activate a row.
    connect(rows_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = rows_->indexOfTopLevelItem(item);
        // indexOfTopLevelItem gives -1 for an item that is not a top-level row.
        if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) return;
        const Finding& finding = findings_[shown_[static_cast<std::size_t>(row)]];
        emit RunOpened(finding.script, finding.line);
    });
}

void FindingsPanel::SetFindings(std::vector<Finding> findings, const std::vector<std::string>& scripts)
{
    // shown_ still holds positions in the old findings from here until ShowRows rebuilds it, so
    // nothing in between may index findings_ through it.
    findings_ = std::move(findings);
    // A named script is remembered by name because its row can move when the list is refilled; the
    // two fixed entries are remembered by index.
    const QString chosen = scripts_->currentIndex() > kCurrentScript ? scripts_->currentText() : QString();
    const int choice = scripts_->currentIndex();
    {
        // Refilling would otherwise change the index several times and run ShowRows for each
        // change; it runs once at the end instead.
        const QSignalBlocker quiet(scripts_);
        while (scripts_->count() > 2) scripts_->removeItem(2);
        for (const std::string& script : scripts) scripts_->addItem(Utf8(script));
        const int again = chosen.isEmpty() ? choice : scripts_->findText(chosen);
        // A script that is gone from the new list falls back to all scripts.
        scripts_->setCurrentIndex(again < 0 ? kAllScripts : again);
    }
    ShowCounts();
    ShowRows();
}

void FindingsPanel::SetCurrentScript(const std::string& script)
{
    if (script == currentScript_) return;
    currentScript_ = script;
    // The rows depend on this name only while "Current script" is chosen; otherwise it is just
    // kept for later.
    if (scripts_->currentIndex() == kCurrentScript) ShowRows();
}

void FindingsPanel::ShowSpellingProgress(std::size_t done, std::size_t total)
{
    // The bar takes int values, so a larger total is capped. A total of 0 gives the range 0 to 0,
    // which Qt draws as a busy bar.
    spelling_->setMaximum(static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
    spelling_->setValue(static_cast<int>(std::min(done, total)));
    spelling_->show();
}

void FindingsPanel::HideSpellingProgress()
{
    spelling_->hide();
}

void FindingsPanel::FocusRows()
{
    rows_->setFocus(Qt::OtherFocusReason);
}

void FindingsPanel::ShowCounts()
{
    // Setting text or a tick emits itemChanged, which calls ChecksTicked; the flag makes that call
    // return before it touches hidden_ or redraws the rows.
    filling_ = true;
    const std::vector<CheckCount> counts = CountFindingsByCheck(findings_);
    for (int row = 0; row < checks_->count() && static_cast<std::size_t>(row) < counts.size(); ++row) {
        const CheckCount& count = counts[static_cast<std::size_t>(row)];
        QListWidgetItem* item = checks_->item(row);
        item->setText(Utf8(count.check) + QStringLiteral("  ") + Count(count.count));
        item->setCheckState(hidden_.contains(count.check) ? Qt::Unchecked : Qt::Checked);
    }
    filling_ = false;
}

void FindingsPanel::ChecksTicked(QListWidgetItem* item)
{
    if (filling_) return;
    // hidden_ holds the unticked checks, so a tick removes the name and an untick adds it.
    const std::string check = item->data(kCheckRole).toString().toStdString();
    if (item->checkState() == Qt::Checked) {
        hidden_.erase(check);
    } else {
        hidden_.insert(check);
    }
    ShowRows();
}

FindingsFilter FindingsPanel::Filter() const
{
    // "All scripts" leaves the script at its default. An empty currentScript_ must not be passed
    // on as it is, so a string of one NUL character takes its place.
    FindingsFilter filter;
    filter.hiddenChecks = hidden_;
    if (scripts_->currentIndex() == kCurrentScript) {
        // No script in the phrase list: nothing is the current script's.
        filter.script = currentScript_.empty() ? std::string(1, '\0') : currentScript_;
    } else if (scripts_->currentIndex() > kCurrentScript) {
        filter.script = scripts_->currentText().toStdString();
    }
    filter.text = search_->text().trimmed().toStdString();
    return filter;
}

void FindingsPanel::ShowRows()
{
    // The finding chosen stays chosen when it is still listed.
    std::optional<Finding> chosen;
    // This must come before shown_ is replaced and the tree cleared, as both would lose the chosen
    // row. shown_ and previous_ have the same length here, so one bounds check serves both, and
    // the finding is copied from previous_ because findings_ may already be new.
    const int current = rows_->indexOfTopLevelItem(rows_->currentItem());
    if (current >= 0 && static_cast<std::size_t>(current) < shown_.size() && !previous_.empty()) {
        chosen = previous_[static_cast<std::size_t>(current)];
    }
    shown_ = FilterFindings(findings_, Filter());
    // Counted before shown_ is cut to kMaxRows, as the summary needs the full number.
    const std::size_t listed = shown_.size();
    rows_->setUpdatesEnabled(false);
    rows_->clear();
    QList<QTreeWidgetItem*> items;
    // The first row is chosen when the earlier finding is no longer listed.
    int again = 0;
    for (std::size_t at = 0; at < shown_.size() && at < kMaxRows; ++at) {
        const Finding& finding = findings_[shown_[at]];
        if (chosen && SamePlace(finding, *chosen)) again = static_cast<int>(at);
        items.append(RowOf(finding));
    }
    // Cut to the rows made, so that shown_ matches the tree: of 12000 matches, 10000 positions
    // stay.
    shown_.resize(static_cast<std::size_t>(items.size()));
    previous_.clear();
    for (const std::size_t at : shown_) previous_.push_back(findings_[at]);
    // Added in one call, which also passes ownership of the items to the tree.
    rows_->addTopLevelItems(items);
    // The last column is left out, as it stretches over the remaining width.
    for (int column = 0; column + 1 < rows_->columnCount(); ++column) rows_->resizeColumnToContents(column);
    rows_->setUpdatesEnabled(true);
    if (!items.isEmpty()) {
        rows_->setCurrentItem(items[again]);
        rows_->scrollToItem(items[again]);
    }
    // Counts what the filter left out, not what the row limit cut. With 12500 findings and 12000
    // matches, the summary gives 12000 findings, 500 not shown and the first 10000 listed.
    const std::size_t notShown = findings_.size() - listed;
    QString summary = Count(listed) + (listed == 1 ? QStringLiteral(" finding") : QStringLiteral(" findings"));
    if (notShown > 0) summary += QStringLiteral(" (%1 not shown)").arg(Count(notShown));
    if (listed > kMaxRows) summary += QStringLiteral(", the first %1 listed").arg(Count(kMaxRows));
    summary_->setText(summary);
}

}  // namespace orvane::gui
