#pragma once

#include "shell/FindingsView.h"
#include "text/CheckFinding.h"

#include <QDockWidget>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QTreeWidget;

namespace orvane::gui {

// The findings of Check translation: the checks listed with their counts,
// each ticked to show its findings (untranslated is not, at first); a choice
// of every script, the script in the phrase list or one script; a search in
// the findings' texts; the spelling's progress while its words are judged in
// the background. Enter or a double click opens the phrase of a finding.
// New findings (after an edit, or the spelling) keep the choices made and
// the finding chosen.
class FindingsPanel : public QDockWidget {
    Q_OBJECT
public:
    // More rows than this are not listed; the summary says so.
    static constexpr std::size_t kMaxRows = 10000;

    explicit FindingsPanel(QWidget* parent = nullptr);

    void SetFindings(std::vector<Finding> findings, const std::vector<std::string>& scripts);
    const std::vector<Finding>& Findings() const { return findings_; }
    // The script the phrase list shows, for "Current script".
    void SetCurrentScript(const std::string& script);
    // The spelling's progress: `total` words, `done` of them judged; hidden
    // when the spelling is not under way.
    void ShowSpellingProgress(std::size_t done, std::size_t total);
    void HideSpellingProgress();

    QTreeWidget* Rows() const { return rows_; }
    QListWidget* Checks() const { return checks_; }
    void FocusRows();

signals:
    void RunOpened(const std::string& script, std::uint32_t line);
    // Another quote style was chosen (and kept as the setting).
    void QuoteStyleChosen();

private:
    void ShowCounts();
    void ShowRows();
    FindingsFilter Filter() const;
    void ChecksTicked(QListWidgetItem* item);

    QListWidget* checks_;
    QComboBox* scripts_;
    QComboBox* quotes_;
    QLineEdit* search_;
    QProgressBar* spelling_;
    QLabel* summary_;
    QTreeWidget* rows_;
    std::vector<Finding> findings_;
    std::vector<std::size_t> shown_;  // positions in findings_ of the rows listed
    std::vector<Finding> previous_;   // the rows listed, to find the chosen one among new findings
    std::set<std::string, std::less<>> hidden_{std::string(check::kUntranslated)};
    std::string currentScript_;
    bool filling_ = false;  // the check list is being filled, not ticked
};

}  // namespace orvane::gui
