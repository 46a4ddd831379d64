/*
 * Undo and redo run through one shared routine that takes the folder lock, recovers the journal,
 * runs the step passed in and reports the outcome. The caption lookups and the history line work
 * from history entries alone, and they change nothing.
 */
#include "shell/ChangeHistory.h"

#include "base/Errors.h"
#include "base/JournalRecovery.h"
#include "shell/FolderChange.h"

#include <ctime>

namespace orvane {

namespace {

using Step = std::optional<JournalManifest> (*)(const FolderLock&, const JournalOptions&);

// Returns nullopt both when there is nothing to do and when an error was reported, so a caller
// can't tell the two apart by the result.
std::optional<JournalManifest> RunHistoryStep(AppState& state, Shell& shell, Step step, const std::string& done,
                                              const std::string& nothing)
{
    try {
        const FolderLock lock = TakeFolderLock(state.workDir, shell);
        // Recovery comes before the step, under the same lock, so that undo or redo starts from a
        // settled journal.
        Recover(lock, state.journalOptions);
        std::optional<JournalManifest> change = step(lock, state.journalOptions);
        shell.ShowMessage(change ? done + ": " + change->caption : nothing);
        return change;
    } catch (const Error& error) {
        shell.ReportError(error);
        return std::nullopt;
    }
}

std::string UtcTime(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

std::optional<JournalManifest> UndoChange(AppState& state, Shell& shell)
{
    return RunHistoryStep(state, shell, &UndoLastChange, "Undone", "Nothing to undo.");
}

std::optional<JournalManifest> RedoChange(AppState& state, Shell& shell)
{
    return RunHistoryStep(state, shell, &RedoNextChange, "Redone", "Nothing to redo.");
}

std::optional<std::string> NextUndoCaption(const AppState& state)
{
    std::optional<std::string> caption;
    // The loop runs to the end so that the last Done entry wins: with A and B done and C and D
    // undone, undo offers B, while the redo lookup stops at C.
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
    // This blank and the one before each name put two spaces ahead of the first file.
    line += " ";
    for (const FileChange& file : entry.change.files) line += " " + file.name;
    return line;
}

}  // namespace orvane
