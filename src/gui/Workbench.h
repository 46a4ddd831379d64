#pragma once

#include "shell/AppState.h"
#include "shell/GameRuns.h"
#include "shell/GameWorkbench.h"
#include "text/RunSearch.h"

#include <QFutureWatcher>
#include <QObject>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDockWidget;
class QLabel;
class QTimer;

namespace orvane::gui {

class FindingsPanel;
class PhraseFilterBar;
class RunResultsPanel;
class TForm1;
class TForm2;

// The translator's workbench in the main window: the phrase list's filter,
// the find and findings panels, next and previous untranslated, the progress
// of every script in the file list and of the game in the status bar. It
// works on the window's state and controls; the window's handlers forward
// to it in one line.
class Workbench : public QObject {
    Q_OBJECT
public:
    explicit Workbench(TForm1& window);

    PhraseFilterBar* FilterBar() const { return filter_; }
    RunResultsPanel* FindPanel() const { return findPanel_; }
    gui::FindingsPanel* FindingsPanel() const { return findingsPanel_; }

    // Ctrl+Enter in the phrase editor applies and opens the next untranslated phrase.
    void AttachPhraseEditor(TForm2* editor);

    // The window tells when its lists were drawn anew.
    void PhraseListShown();
    void FileListShown();

    void FocusFilter();
    void ShowFindPanel();
    void FindInAllScripts(const std::string& pattern);
    // Shows the findings of every check but spelling as soon as they are
    // made, on a worker thread, then judges the spelling on several more and
    // adds its findings. While the panel is open, a change to the folder's
    // scripts checks again (the spelling's verdicts kept, so only new words
    // go to the dictionary).
    void CheckTranslation();
    // Whether a check is under way (the spelling among it).
    bool IsChecking() const;
    // Opens the next (or previous) untranslated phrase after the selected
    // one, across scripts; false when none is left.
    bool GoToUntranslated(bool forward);
    // Chooses the script in the file list and selects phrase `line` (from 1),
    // clearing the filter when it hides that phrase.
    bool OpenRun(const std::string& script, std::uint32_t line);
    // Counts every script now and shows the counts. The window schedules a
    // count after each change instead, made on a worker thread.
    void RefreshProgress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyFilter();
    void ApplyAndOpenNextUntranslated(TForm2* editor);
    void ShowPanel(QDockWidget* panel);
    bool GoToUntranslatedFrom(const std::string& script, int line, bool forward);
    void ShowFolder();
    // The scheduled count reads every script of the game, tens of
    // milliseconds on a large one, and it follows every choice of a script.
    // The window's thread is the browser's too: a count there would hold up
    // the page being shown. A worker reads instead, and the counts show when
    // they come, unless something asked for a newer count meanwhile.
    void CountInBackground();
    void CountArrived();
    void ShowProgress(const TranslationStats& stats);
    // The selected phrase's number (from 1), 0 for none.
    int SelectedLine() const;
    // The translation check in the background: the findings but spelling,
    // then spelling; a check asked for while one is under way follows it.
    struct CheckResult {
        std::shared_ptr<GameCheck> check;
        std::exception_ptr failure;
    };
    void StartCheck(bool freshVerdicts);
    void RestChecked();
    void SpellingChecked();
    void ShowFindings(const GameCheck& check);
    void CheckAgainIfChanged();
    // The size and time of every script, to tell a change of the folder.
    std::vector<std::pair<std::string, std::filesystem::file_time_type>> ScriptTimes() const;

    TForm1& window_;
    AppState& state_;
    PhraseFilterBar* filter_;
    RunResultsPanel* findPanel_;
    gui::FindingsPanel* findingsPanel_;
    QFutureWatcher<CheckResult>* checking_;
    QFutureWatcher<CheckResult>* spelling_;
    bool checkUnderWay_ = false;  // from the start of a check to its spelling's findings
    bool checkAgain_ = false;
    bool freshVerdicts_ = false;
    SpellingVerdicts verdicts_;  // used by one spelling at a time, on its thread
    std::vector<std::pair<std::string, std::filesystem::file_time_type>> checkedTimes_;
    std::filesystem::path checkedFolder_;
    QLabel* translation_;
    QLabel* folder_;
    QTimer* progressTimer_;
    QFutureWatcher<std::optional<TranslationStats>>* counting_;
    bool countAgain_ = false;   // asked for while a count was under way
    bool dropRunning_ = false;  // the count under way is older than the counts shown
    TForm2* phraseEditor_ = nullptr;
    std::vector<SearchableRun> listed_;  // the phrase list's runs, as the filter matches them
};

}  // namespace orvane::gui
