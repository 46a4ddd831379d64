#pragma once

#include "journal/JournalHistory.h"
#include "shell/AppState.h"
#include "shell/Shell.h"

#include <optional>
#include <string>
#include <vector>

namespace orvane {

// Undo and redo of the folder's changes, and their history, as commands:
// each takes the folder lock (asking the shell whether to wait), settles
// what a killed run left, and reports through the shell.

// Undoes the newest change and returns it; nothing when there was none. A
// refusal (a file changed since) is reported as an error naming the file.
std::optional<JournalManifest> UndoChange(AppState& state, Shell& shell);
// Redoes the oldest undone change and returns it.
std::optional<JournalManifest> RedoChange(AppState& state, Shell& shell);

// Edit > Undo and Edit > Redo: the same, then the main window reads its file
// list, its script and its page again.
void UndoAndShow(AppState& state, Shell& shell);
void RedoAndShow(AppState& state, Shell& shell);

// The caption an undo or a redo would take, if there is one (no lock needed).
std::optional<std::string> NextUndoCaption(const AppState& state);
std::optional<std::string> NextRedoCaption(const AppState& state);

// One line for a change of the history:
// "2026-12-22 08:01:07  rename  rename Haruto → Харуто  a01.scr a01.htm"
// with "(undone)" after the caption of an undone change. The time is UTC.
std::string HistoryLine(const HistoryEntry& entry);

}  // namespace orvane
