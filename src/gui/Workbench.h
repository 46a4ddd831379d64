#pragma once

#include "shell/AppState.h"
#include "shell/GameRuns.h"
#include "text/RunSearch.h"

#include <QFutureWatcher>
#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QTimer;

namespace orvane::gui {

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
    RunResultsPanel* FindingsPanel() const { return findingsPanel_; }

    // Ctrl+Enter in the phrase editor applies and opens the next untranslated phrase.
    void AttachPhraseEditor(TForm2* editor);

    // The window tells when its lists were drawn anew.
    void PhraseListShown();
    void FileListShown();

    void FocusFilter();
    void ShowFindPanel();
    void FindInAllScripts(const std::string& pattern);
    void CheckTranslation();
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
    void ShowPanel(RunResultsPanel* panel);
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

    TForm1& window_;
    AppState& state_;
    PhraseFilterBar* filter_;
    RunResultsPanel* findPanel_;
    RunResultsPanel* findingsPanel_;
    QLabel* translation_;
    QLabel* folder_;
    QTimer* progressTimer_;
    QFutureWatcher<std::optional<TranslationStats>>* counting_;
    bool countAgain_ = false;     // asked for while a count was under way
    bool dropRunning_ = false;    // the count under way is older than the counts shown
    TForm2* phraseEditor_ = nullptr;
    std::vector<SearchableRun> listed_;  // the phrase list's runs, as the filter matches them
};

}  // namespace orvane::gui
