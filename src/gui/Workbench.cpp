/*
 * Runs the tools around the main window's two lists: the phrase filter, the search and findings
 * panels, the jump to the next untranslated phrase and the translation progress. A fresh phrase
 * list is loaded into listed_, filtered, and followed by a count and, if the scripts changed, a
 * new check. Counts and checks run on worker threads; their watchers bring the results back to the
 * window's thread, where the flags that order them are read and written. A check has two steps,
 * StartCheck to RestChecked and then the spelling to SpellingChecked, and a request made meanwhile
 * is kept for the end.
 */
#include "gui/Workbench.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/Hex.h"
#include "gui/BackgroundReading.h"
#include "gui/FileListBox.h"
#include "gui/FileProgressDelegate.h"
#include "gui/FindingsPanel.h"
#include "gui/MainWindow.h"
#include "gui/PhraseEditor.h"
#include "gui/PhraseFilterBar.h"
#include "gui/RunResultsPanel.h"
#include "gui/ViewSettings.h"
#include "render/ReadableText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <system_error>

namespace orvane::gui {

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Address(std::uint32_t address)
{
    return QString::fromLatin1(EightHexDigits(address));
}

QString Count(std::size_t number)
{
    return Utf8(WithThousandsSeparators(number));
}

QString Summary(std::size_t count, const char* what)
{
    // The count is the full number of hits, even when the panel gets only the first kMaxRows of
    // them.
    QString summary = Count(count) + u' ' + QString::fromLatin1(what);
    if (count > RunResultsPanel::kMaxRows)
        summary += QStringLiteral(" (the first %1 shown)").arg(Count(RunResultsPanel::kMaxRows));
    return summary;
}

// The speaker's name as the page reads the tag, without its brackets and colon.
QString SpeakerOf(const TranslationRun& run)
{
    QString tag = Utf8(ReadableText(run.tag)).trimmed();
    // The closing marks go from the outside in, with spaces trimmed between: "[Anna] :" loses the
    // colon, then the bracket, and the opening bracket goes below, which leaves "Anna". The wide
    // forms are treated the same way.
    for (const QString& end : {QStringLiteral(":"), QStringLiteral("："), QStringLiteral("]"), QStringLiteral("］")}) {
        if (tag.endsWith(end)) tag.chop(end.size());
        tag = tag.trimmed();
    }
    for (const QString& start : {QStringLiteral("["), QStringLiteral("［")}) {
        if (tag.startsWith(start)) tag.remove(0, start.size());
    }
    return tag.trimmed();
}

// The counts of every script of the folder; nothing when one cannot be read
// (it is reported when it is chosen; the counts wait for the next change).
std::optional<TranslationStats> CountGame(const BackgroundReading& reading, const std::filesystem::path& workDir)
{
    try {
        // The hold has to last until the count is done, so it is a named local and not a
        // temporary.
        const auto held = reading.Hold();
        return CountGameTranslation(workDir);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

Workbench::Workbench(TForm1& window) : QObject(&window), window_(window), state_(window.State())
{
    filter_ = new PhraseFilterBar;
    connect(filter_, &PhraseFilterBar::Changed, this, &Workbench::ApplyFilter);

    findPanel_ = new RunResultsPanel(QStringLiteral("FindPanel"), QStringLiteral("Find in all scripts"),
                                     {QStringLiteral("Script"), QStringLiteral("Line"), QStringLiteral("Address"),
                                      QStringLiteral("Speaker"), QStringLiteral("Text"), QStringLiteral("Original")},
                                     true, &window);
    findingsPanel_ = new gui::FindingsPanel(&window);
    window.addDockWidget(Qt::BottomDockWidgetArea, findPanel_);
    findPanel_->hide();
    connect(findPanel_, &RunResultsPanel::RunOpened, this,
            [this](const std::string& script, std::uint32_t line) { OpenRun(script, line); });
    window.addDockWidget(Qt::BottomDockWidgetArea, findingsPanel_);
    findingsPanel_->hide();
    connect(findingsPanel_, &gui::FindingsPanel::RunOpened, this,
            [this](const std::string& script, std::uint32_t line) { OpenRun(script, line); });
    // StartCheck reads the stored quote style each time; the style has no bearing on the spelling
    // verdicts, so these are kept.
    connect(findingsPanel_, &gui::FindingsPanel::QuoteStyleChosen, this, [this] { StartCheck(false); });
    // The watchers live in the window's thread, so their finished handlers run there and may touch
    // widgets, although the work itself ran on a worker.
    checking_ = new QFutureWatcher<CheckResult>(this);
    connect(checking_, &QFutureWatcherBase::finished, this, &Workbench::RestChecked);
    spelling_ = new QFutureWatcher<CheckResult>(this);
    connect(spelling_, &QFutureWatcherBase::finished, this, &Workbench::SpellingChecked);
    // Tabs can only be made of docks that the window already holds, so both are added first.
    window.tabifyDockWidget(findPanel_, findingsPanel_);
    connect(findPanel_, &RunResultsPanel::SearchAsked, this,
            [this] { FindInAllScripts(findPanel_->SearchText().trimmed().toStdString()); });

    translation_ = new QLabel;
    translation_->setObjectName(QStringLiteral("TranslationProgress"));
    folder_ = new QLabel;
    folder_->setObjectName(QStringLiteral("GameFolder"));
    window.statusBar()->addWidget(translation_, 1);
    window.statusBar()->addPermanentWidget(folder_);
    window.FileListWidget()->setItemDelegate(new FileProgressDelegate(window.FileListWidget()));

    // Every change redraws a list; the counting waits until the redraws are done.
    progressTimer_ = new QTimer(this);
    // Starting a pending timer again only restarts it, so redrawing both lists in one go leads to
    // a single count.
    progressTimer_->setSingleShot(true);
    progressTimer_->setInterval(0);
    connect(progressTimer_, &QTimer::timeout, this, &Workbench::CountInBackground);
    counting_ = new QFutureWatcher<std::optional<TranslationStats>>(this);
    connect(counting_, &QFutureWatcherBase::finished, this, &Workbench::CountArrived);
}

void Workbench::AttachPhraseEditor(TForm2* editor)
{
    if (editor == nullptr) return;
    phraseEditor_ = editor;
    // Filters run last installed first, so the editor's own Enter handling
    // never sees Ctrl+Enter on any of its controls.
    editor->installEventFilter(this);
    // A key press goes to the focused control before the dialog, hence a filter on each control.
    // Controls created after this call are not covered.
    for (QWidget* control : editor->findChildren<QWidget*>()) control->installEventFilter(this);
}

bool Workbench::eventFilter(QObject* watched, QEvent* event)
{
    if (phraseEditor_ != nullptr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The test is for Ctrl among the modifiers, not for Ctrl alone, so Ctrl+Shift+Enter and
        // the keypad's Enter, which carries a modifier of its own, work too.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            ApplyAndOpenNextUntranslated(phraseEditor_);
            // True ends the handling here, also when Apply was disabled and nothing was done.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Workbench::ApplyAndOpenNextUntranslated(TForm2* editor)
{
    // The button is found by its object name, so renaming "Button1" in the editor would silently
    // turn this shortcut off.
    auto* apply = editor->findChild<QPushButton*>(QStringLiteral("Button1"));
    if (apply == nullptr || !apply->isEnabled()) return;
    // Applying lists the script afresh, so the place is taken before.
    const std::string script = ListedScriptName(state_);
    const int line = SelectedLine();
    // click() runs the connected handlers before it returns, so the editor's visibility can be
    // tested right after it.
    apply->click();
    // A refused change keeps the editor open on its phrase.
    if (editor->isVisible()) return;
    // The search goes on from the place taken before the change; the double-click handler is
    // called only once a phrase has been selected.
    if (GoToUntranslatedFrom(script, line, true)) window_.ListBoxDblClick();
}

// --- the phrase list's filter ----------------------------------------------

void Workbench::PhraseListShown()
{
    // Entry n of listed_ belongs to row n of the phrase list; ApplyFilter relies on this. It is
    // emptied first so that a failed load cannot leave the former script's runs behind.
    listed_.clear();
    if (!state_.selectedScriptName.empty()) {
        try {
            const FolderReading reading(state_, window_.CommandShell());
            const GameRuns listed = ListedScriptRuns(state_);
            for (const TranslationRun& run : listed.runs)
                listed_.push_back(SearchableGameRun(listed.withOriginal, run));
        } catch (const Error& error) {
            window_.CommandShell().ReportError(error);
        }
    }
    // Runs after a failed load as well, so that the hidden rows and the hit count fit the list as
    // it now stands.
    ApplyFilter();
    progressTimer_->start();
    CheckAgainIfChanged();
}

void Workbench::FileListShown()
{
    ShowFolder();
    progressTimer_->start();
}

void Workbench::ApplyFilter()
{
    // Rows are hidden, not removed, so that a row's index stays its line number. With an empty
    // filter every row shows, even without a listed_ entry; with a pattern or status set, a row
    // beyond listed_ is hidden.
    QTreeWidget* list = window_.PhraseListBox();
    const RunMatcher matcher(filter_->Pattern(), filter_->Status());
    const bool everything = filter_->IsEmpty();
    // Repainting is held back so that a long list is drawn once and not after each row.
    list->setUpdatesEnabled(false);
    std::size_t hits = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const bool shown = everything || (static_cast<std::size_t>(row) < listed_.size() &&
                                          matcher.Matches(listed_[static_cast<std::size_t>(row)]));
        list->topLevelItem(row)->setHidden(!shown);
        if (shown) ++hits;
    }
    list->setUpdatesEnabled(true);
    filter_->ShowHits(hits, static_cast<std::size_t>(list->topLevelItemCount()));
}

void Workbench::FocusFilter()
{
    filter_->FocusPattern();
}

// --- finding and going to runs ---------------------------------------------

int Workbench::SelectedLine() const
{
    QTreeWidget* list = window_.PhraseListBox();
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return 0;
    return list->indexOfTopLevelItem(selected.first()) + 1;
}

bool Workbench::OpenRun(const std::string& script, std::uint32_t line)
{
    const auto& names = state_.fileList.names;
    const auto found = std::find(names.begin(), names.end(), script);
    if (found == names.end()) return false;
    const int row = static_cast<int>(found - names.begin());
    window_.FileListWidget()->setCurrentRow(row);
    // setCurrentRow does not count as a click, so the click handler is called directly to list the
    // script; only then can its line be selected below.
    window_.FileListBox1Click(row);
    if (!window_.SelectPhraseLine(static_cast<int>(line))) return false;
    window_.PhraseListBox()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Workbench::GoToUntranslated(bool forward)
{
    return GoToUntranslatedFrom(ListedScriptName(state_), SelectedLine(), forward);
}

bool Workbench::GoToUntranslatedFrom(const std::string& script, int line, bool forward)
{
    try {
        // The folder is read under its lock, which is given back before the
        // run's script is chosen (choosing takes it again).
        const GameRuns game = [this] {
            const FolderReading reading(state_, window_.CommandShell());
            // The search needs only each run's status and place, so the texts are not asked for.
            return LoadGameRuns(state_.workDir, RunTexts::StatusOnly);
        }();
        // The result is an index into game.runs, which is a copy of its own and stays valid after
        // the lock is given back.
        const std::optional<std::size_t> next =
            NextRunWithStatus(game, RunStatus::Untranslated, script, static_cast<std::uint32_t>(line), forward);
        if (next && OpenRun(game.runs[*next].script, game.runs[*next].line)) return true;
        window_.statusBar()->showMessage(QStringLiteral("No untranslated phrase is left"), 4000);
    } catch (const Error& error) {
        window_.CommandShell().ReportError(error);
    }
    return false;
}

// A panel opens at a third of the window's height, so that the preview and
// the phrase list keep most of it.
void Workbench::ShowPanel(QDockWidget* panel)
{
    // Taken before show(), which would make it true. A panel that is already open keeps the height
    // the user gave it.
    const bool opening = !panel->isVisible();
    panel->show();
    panel->raise();
    if (!opening) return;
    window_.resizeDocks({panel}, {window_.height() / 3}, Qt::Vertical);
    // The preview would give up all of its height to the panel; it keeps half
    // of what is left above.
    if (auto* splitter = window_.findChild<QSplitter*>(QStringLiteral("Splitter1"))) {
        // The preview and the list share what remains, less 80 pixels. A window 900 high gives the
        // panel 300 and leaves 520, so 260 each; the lower bound of 2 keeps both parts at 1 or
        // more in a very low window.
        const int total = std::max(2 * window_.height() / 3 - 80, 2);
        splitter->setSizes({total / 2, total - total / 2});
    }
}

void Workbench::ShowFindPanel()
{
    ShowPanel(findPanel_);
    findPanel_->raise();
    findPanel_->FocusSearch();
}

void Workbench::FindInAllScripts(const std::string& pattern)
{
    try {
        // The reading ends with the lambda, so the folder is not held while the rows are built or
        // an error box waits for the user.
        const FoundGameRuns result = [&] {
            const FolderReading reading(state_, window_.CommandShell());
            // The qualified name is needed: inside the class, the plain one finds this method and
            // not the free function.
            return orvane::FindInAllScripts(state_.workDir, RunMatcher(pattern));
        }();
        const GameRuns& game = result.game;
        const std::vector<std::size_t>& found = result.found;
        std::vector<RunResultRow> rows;
        // found holds indexes into game.runs. Rows stop at kMaxRows, while the summary below gets
        // the full number.
        for (std::size_t at = 0; at < found.size() && at < RunResultsPanel::kMaxRows; ++at) {
            const TranslationRun& run = game.runs[found[at]];
            rows.push_back({run.script,
                            run.line,
                            {Utf8(run.script), QString::number(run.line), Address(run.address), SpeakerOf(run),
                             Utf8(run.readable), game.withOriginal ? Utf8(run.originalReadable) : QString()}});
        }
        findPanel_->SetRows(rows, Summary(found.size(), found.size() == 1 ? "run" : "runs"));
    } catch (const Error& error) {
        window_.CommandShell().ReportError(error);
    }
    ShowPanel(findPanel_);
    findPanel_->FocusRows();
}

void Workbench::CheckTranslation()
{
    ShowPanel(findingsPanel_);
    findingsPanel_->raise();
    findingsPanel_->FocusRows();
    // Asked for by hand, the check reads the team's word list afresh.
    StartCheck(true);
}

bool Workbench::IsChecking() const
{
    // True from StartCheck until the spelling has ended or the first step has failed, including
    // the gap between the two steps, when neither future is running.
    return checkUnderWay_;
}

void Workbench::StartCheck(bool freshVerdicts)
{
    // Once asked for, fresh verdicts stay asked for until RestChecked has emptied the old ones,
    // even if this request is put off below.
    freshVerdicts_ = freshVerdicts_ || freshVerdicts;
    if (IsChecking()) {
        // Any number of requests during a check lead to one repeat, which SpellingChecked starts.
        checkAgain_ = true;
        return;
    }
    checkUnderWay_ = true;
    // Another folder has another word list.
    if (state_.workDir != checkedFolder_) freshVerdicts_ = true;
    checkedFolder_ = state_.workDir;
    // Taken before the worker reads the scripts: a change made during the check then differs from
    // these times, and CheckAgainIfChanged notices it.
    checkedTimes_ = ScriptTimes();
    // The worker gets copies, as state_ belongs to the window's thread and may change folder
    // meanwhile.
    const std::filesystem::path workDir = state_.workDir;
    CheckOptions options;
    options.quoteStyle = ChosenQuoteStyle();
    const BackgroundReading reading(window_);
    checking_->setFuture(QtConcurrent::run([workDir, options, reading]() -> CheckResult {
        try {
            const auto held = reading.Hold();
            return {std::make_shared<GameCheck>(CheckGameWithoutSpelling(workDir, options)), nullptr};
        } catch (...) {
            // The exception travels in the result and is rethrown in RestChecked, since an error
            // box may only be opened from the window's thread.
            return {nullptr, std::current_exception()};
        }
    }));
}

void Workbench::RestChecked()
{
    CheckResult result = checking_->result();
    if (result.failure) {
        try {
            std::rethrow_exception(result.failure);
        } catch (const Error& error) {
            window_.CommandShell().ReportError(error);
        }
        // A failure also drops a waiting repeat, so that a folder that cannot be read does not
        // report the same error again at once.
        checkAgain_ = false;
        checkUnderWay_ = false;
        return;
    }
    // The first findings appear before the spelling starts. This has to come first: from then on
    // the worker adds to the same GameCheck, and the window leaves it alone until SpellingChecked.
    ShowFindings(*result.check);
    // No spelling is running at this point, so the verdicts can be emptied without a lock.
    if (freshVerdicts_) verdicts_.clear();
    freshVerdicts_ = false;
    // The progress comes from the spelling's thread; the panel shows it on
    // its own, at most once per hundredth of the words.
    QPointer<gui::FindingsPanel> panel = findingsPanel_;
    // SIZE_MAX is no possible hundredth, so the first report always passes, even at 0.
    auto shownHundredth = std::make_shared<std::size_t>(SIZE_MAX);
    const SpellingProgress progress = [panel, shownHundredth](std::size_t done, std::size_t total) {
        // With 1000 words, reports 0 to 9 give 0 and report 10 gives 1, so about one report in ten
        // reaches the panel. A total of 0 counts as done and avoids the division.
        const std::size_t hundredth = total == 0 ? 100 : done * 100 / total;
        if (hundredth == *shownHundredth) return;
        *shownHundredth = hundredth;
        // Widgets may only be touched from their own thread, so the call is queued to the panel's
        // event loop.
        QMetaObject::invokeMethod(
            panel,
            [panel, done, total] {
                if (panel) panel->ShowSpellingProgress(done, total);
            },
            Qt::QueuedConnection);
    };
    findingsPanel_->ShowSpellingProgress(0, 0);
    const std::filesystem::path workDir = state_.workDir;
    // The worker writes to verdicts_ through this pointer. Nothing else may use the verdicts until
    // SpellingChecked, which checkUnderWay_ ensures by holding back a second check, and this
    // object has to outlive the worker.
    SpellingVerdicts* verdicts = &verdicts_;
    spelling_->setFuture(
        QtConcurrent::run([check = std::move(result.check), workDir, verdicts, progress]() -> CheckResult {
            try {
                AddGameSpelling(*check, workDir, *verdicts, progress);
                return {check, nullptr};
            } catch (...) {
                return {check, std::current_exception()};
            }
        }));
}

void Workbench::SpellingChecked()
{
    findingsPanel_->HideSpellingProgress();
    const CheckResult result = spelling_->result();
    if (result.failure) {
        try {
            std::rethrow_exception(result.failure);
        } catch (const Error& error) {
            window_.CommandShell().ReportError(error);
        }
    } else if (!checkAgain_) {
        // Skipped when a repeat is waiting, as its findings will replace these shortly.
        ShowFindings(*result.check);
    }
    // Has to be cleared before StartCheck is called, which would otherwise only note another
    // repeat and never begin it.
    checkUnderWay_ = false;
    if (checkAgain_) {
        checkAgain_ = false;
        StartCheck(false);
    }
}

void Workbench::ShowFindings(const GameCheck& check)
{
    findingsPanel_->SetCurrentScript(ListedScriptName(state_));
    findingsPanel_->SetFindings(check.findings, check.game.scripts);
}

std::vector<std::pair<std::string, std::filesystem::file_time_type>> Workbench::ScriptTimes() const
{
    std::vector<std::pair<std::string, std::filesystem::file_time_type>> times;
    for (const DirEntry& entry : SearchDirectory(state_.workDir, "*.scr")) {
        std::error_code failed;
        const auto time = std::filesystem::last_write_time(state_.workDir / entry.name, failed);
        // The size is joined to the name, as in "a01.scr/2048", so that a change of size shows
        // even if the time stays the same.
        times.emplace_back(entry.name + "/" + std::to_string(entry.size),
                           failed ? std::filesystem::file_time_type{} : time);
    }
    return times;
}

// After a change the findings are checked again, when they are shown.
void Workbench::CheckAgainIfChanged()
{
    findingsPanel_->SetCurrentScript(ListedScriptName(state_));
    // checkedTimes_ is empty until a check has recorded some scripts, so merely showing a list
    // does not start the first check.
    if (!findingsPanel_->isVisible() || checkedTimes_.empty()) return;
    // The lists are compared entry by entry, so an added, removed or renamed script counts as a
    // change too.
    if (ScriptTimes() != checkedTimes_) StartCheck(false);
}

// --- progress -----------------------------------------------------------------

void Workbench::RefreshProgress()
{
    // This count is made at once in the window's thread, which makes a pending background count
    // needless.
    progressTimer_->stop();
    // A worker already under way may have read the folder before the latest change; its result is
    // dropped on arrival so that it cannot overwrite this newer one.
    if (counting_->isRunning()) dropRunning_ = true;
    std::optional<TranslationStats> stats;
    try {
        const FolderReading reading(state_, window_.CommandShell());
        stats = CountGameTranslation(state_.workDir);
    } catch (const std::exception&) {
        // Counted again after the next change.
    }
    if (stats) ShowProgress(*stats);
}

void Workbench::CountInBackground()
{
    if (counting_->isRunning()) {
        // The running count may have missed the change that led here, so CountArrived starts
        // another.
        countAgain_ = true;
        return;
    }
    // The arguments are copied for the worker, which therefore never reads state_ itself.
    counting_->setFuture(QtConcurrent::run(CountGame, BackgroundReading(window_), state_.workDir));
}

void Workbench::CountArrived()
{
    // Worked out before the flags are reset below, as either one makes this result out of date.
    const bool stale = countAgain_ || dropRunning_;
    dropRunning_ = false;
    if (countAgain_) {
        countAgain_ = false;
        CountInBackground();
    }
    // After a restart the watcher already follows the new future, and result() would block the
    // window until that count had ended.
    if (stale) return;
    // A count that failed holds nothing, and the figures shown before stay.
    if (const std::optional<TranslationStats> stats = counting_->result()) ShowProgress(*stats);
}

void Workbench::ShowProgress(const TranslationStats& stats)
{
    FileListBox* files = window_.FileListWidget();
    for (int row = 0; row < files->count(); ++row) {
        QListWidgetItem* item = files->item(row);
        const std::string name = item->text().toStdString();
        const auto script = std::find_if(stats.scripts.begin(), stats.scripts.end(),
                                         [&](const ScriptStatusCounts& counts) { return counts.name == name; });
        // A script that was not counted or has nothing to translate gets -1, which keeps it apart
        // from one with 0 translated so far.
        const bool counted = script != stats.scripts.end() && script->counts.ToTranslate() > 0;
        item->setData(FileProgressDelegate::kTranslatedPerMilleRole,
                      counted ? static_cast<int>(TranslatedPerMille(script->counts)) : -1);
    }
    files->viewport()->update();
    translation_->setText(Utf8(StatusBarText(stats.total)));
}

void Workbench::ShowFolder()
{
    // Turns a relative folder into a full path and resolves "." and ".." by text alone:
    // "/games/old/../new" is shown as "/games/new", and symbolic links are left as they are.
    folder_->setText(QString::fromStdString(std::filesystem::absolute(state_.workDir).lexically_normal().string()));
}

}  // namespace orvane::gui
