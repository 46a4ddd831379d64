#pragma once

#include <QDockWidget>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace orvane::gui {

// One row of a results panel: the run it names and the cells shown.
struct RunResultRow {
    std::string script;
    std::uint32_t line = 0;  // from 1
    QStringList cells;
};

// A panel of runs found across the game (the find results, the translation
// checks' findings): one row per run, Enter or a double click opens the
// script on that phrase. With a search box, Enter in it asks for a search.
class RunResultsPanel : public QDockWidget {
    Q_OBJECT
public:
    // More rows than this are not listed; the summary says how many there were.
    static constexpr std::size_t kMaxRows = 10000;

    RunResultsPanel(const QString& objectName, const QString& title, const QStringList& headers, bool withSearch,
                    QWidget* parent = nullptr);

    void SetRows(const std::vector<RunResultRow>& rows, const QString& summary);
    QString SearchText() const;
    QTreeWidget* Rows() const { return rows_; }
    void FocusSearch();
    void FocusRows();

signals:
    void SearchAsked();
    void RunOpened(const std::string& script, std::uint32_t line);

private:
    QLineEdit* search_ = nullptr;
    QLabel* summary_;
    QTreeWidget* rows_;
    std::vector<std::pair<std::string, std::uint32_t>> places_;
};

}  // namespace orvane::gui
