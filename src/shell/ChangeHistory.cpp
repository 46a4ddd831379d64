/*
 * Runs undo and redo on the folder and words its history for display. Both steps go through
 * RunHistoryStep, which differs between them only in the journal function it is given. The main
 * window is refreshed only when a step returns a change. The captions come from reading the
 * history without the lock, so another process may change what the next step takes.
 */
#include "shell/ChangeHistory.h"

#include "base/Errors.h"
#include "journal/JournalRecovery.h"
#include "shell/FolderChange.h"
#include "shell/ScriptView.h"

#include <ctime>

namespace orvane {

namespace {

using Step = std::optional<JournalManifest> (*)(const FolderLock&, const JournalOptions&);

// An Error from the lock, the recovery or the step itself is reported here and becomes an empty
// result, so to the caller a failed step looks the same as having nothing to undo or redo.
std::optional<JournalManifest> RunHistoryStep(AppState& state, Shell& shell, Step step)
{
    try {
        // The lock lives until the function returns, so recovery and step run under one hold of
        // it. Recovery comes first so that the step starts from a settled folder.
        const FolderLock lock = TakeFolderLock(state.workDir, shell);
        RecoverAndTell(lock, state, shell);
        return step(lock, state.journalOptions);
    } catch (const Error& error) {
        shell.ReportError(error);
        return std::nullopt;
    }
}

// After an undo or a redo every file may be another: the file list, the
// selected script and its page are read again.
void ShowChangedFolder(AppState& state, Shell& shell)
{
    state.phrases.Clear();
    shell.PhraseListChanged();
    ReloadFileList(state, shell);
    shell.ReloadPage();
}

std::string UtcTime(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    // The format gives 19 characters and a closing null, which fits: 0 seconds reads "1970-01-01
    // 00:00:00".
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

std::optional<JournalManifest> UndoChange(AppState& state, Shell& shell)
{
    return RunHistoryStep(state, shell, &UndoLastChange);
}

std::optional<JournalManifest> RedoChange(AppState& state, Shell& shell)
{
    return RunHistoryStep(state, shell, &RedoNextChange);
}

void UndoAndShow(AppState& state, Shell& shell)
{
    if (UndoChange(state, shell)) ShowChangedFolder(state, shell);
}

void RedoAndShow(AppState& state, Shell& shell)
{
    if (RedoChange(state, shell)) ShowChangedFolder(state, shell);
}

std::optional<std::string> NextUndoCaption(const AppState& state)
{
    std::optional<std::string> caption;
    // Relies on the history running from oldest to newest: the last Done entry wins. With A and B
    // done and C undone, the undo caption is B's, and the redo caption, taken from the first
    // Undone entry, is C's.
    for (const HistoryEntry& entry : ReadHistory(state.workDir)) {
        if (entry.state == ChangeState::Done) caption = entry.change.caption;
    }
    return caption;
}

std::optional<std::string> NextRedoCaption(const AppState& state)
{
    for (const HistoryEntry& entry : ReadHistory(state.workDir)) {
        if (entry.state == ChangeState::Undone) return entry.change.caption;
    }
    return std::nullopt;
}

std::string HistoryLine(const HistoryEntry& entry)
{
    std::string line = UtcTime(entry.change.time) + "  " + entry.change.command + "  " + entry.change.caption;
    if (entry.state == ChangeState::Undone) line += " (undone)";
    // Each name brings its own leading space, so this one makes the gap before the first name two
    // wide.
    line += " ";
    for (const FileChange& file : entry.change.files) line += " " + file.name;
    return line;
}

}  // namespace orvane
