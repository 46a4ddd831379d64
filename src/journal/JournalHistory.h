#pragma once

#include "journal/FolderLock.h"
#include "journal/JournalManifest.h"
#include "journal/JournalOptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

enum class ChangeState { Done, Undone };

struct HistoryEntry {
    JournalManifest change;  // sequence, time, command, caption, files
    ChangeState state = ChangeState::Done;
};

// The changes of the folder's journal, oldest first: the done ones, then
// the undone ones that a redo would bring back (the first of them next).
// The entry an undo would take is the last done one. Needs no lock; a
// change still being made is not listed, nor one whose manifest is damaged.
std::vector<HistoryEntry> ReadHistory(const std::filesystem::path& folder);

// Lines that name the changes of the journal that are not settled and are
// not being made now: "change 12 (rename …): its state is unreadable".
// Recover settles them; a reader that could not run it lists them.
std::vector<std::string> UnsettledChanges(const std::filesystem::path& folder);

// Puts back the exact bytes of every file the newest done change wrote, or
// removes the files it created; returns that change, or nothing when there
// is none. Refuses with an InputError naming the file, and changes nothing,
// when a file is no longer the version the change wrote (compared by size
// and hash). Crash-safe: the intent is on the disk before the first rename,
// and Recover finishes it. Runs Recover first.
std::optional<JournalManifest> UndoLastChange(const FolderLock& lock, const JournalOptions& options = {});

// The reverse of the oldest undone change: its files get the bytes the
// change wrote, again. Refuses, naming the file, when a file is no longer
// the version the undo put back.
std::optional<JournalManifest> RedoNextChange(const FolderLock& lock, const JournalOptions& options = {});

}  // namespace orvane
