#pragma once

#include "journal/DurableSync.h"
#include "journal/JournalManifest.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace orvane {

// The journal of a working folder: ".orvane/journal/", one folder per
// change, named by its sequence number in ten decimal digits so that names
// sort as numbers do:
//
//   .orvane/journal/0000000042/manifest   what the change does (JournalManifest.h)
//   .orvane/journal/0000000042/old/<slot> each file as it was (absent: no copy)
//   .orvane/journal/0000000042/new/<slot> each file as the change writes it
//   .orvane/journal/0000000042/state      where the change stands (below)
//
// A change folder without a manifest is still being prepared; with a
// manifest and no state its files are being renamed into place. The state
// file holds one word and is replaced by rename, never written into.
enum class EntryState {
    Preparing,   // no manifest yet: nothing in the folder has been touched
    Committing,  // manifest, no state: renames may have begun
    Done,        // every file is its new version; the change is in the history
    Undoing,     // an undo is putting the old versions back
    Undone,      // every file is its old version again; the change can be redone
    Redoing,     // a redo is putting the new versions back
};

// The journal folder of `folder`, created when `create` is set; nothing
// when it does not exist and is not to be created.
std::optional<std::filesystem::path> JournalFolder(const std::filesystem::path& folder, bool create);

// The sequence numbers of the change folders in `journal`, in order.
std::vector<std::uint64_t> ListEntries(const std::filesystem::path& journal);

// One change's folder in the journal.
class JournalEntry {
public:
    JournalEntry(std::filesystem::path journal, std::uint64_t sequence);

    // Makes the folder of a new change with its "old" and "new" folders.
    static JournalEntry Create(const std::filesystem::path& journal, std::uint64_t sequence);

    std::uint64_t sequence() const { return sequence_; }
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& journal() const { return journal_; }
    std::filesystem::path OldCopy(std::uint32_t slot) const;
    std::filesystem::path NewCopy(std::uint32_t slot) const;
    std::filesystem::path ManifestFile() const;
    // The kept copy of one side of a file's change.
    std::filesystem::path Copy(const FileChange& file, bool after) const;

    EntryState State() const;
    JournalManifest ReadManifest() const;

    // Writes the manifest by staging file and rename, not synced (the
    // change's sync round covers it).
    void WriteManifest(const JournalManifest& manifest) const;

    // Replaces the state; with `durable`, the new state is on the disk when
    // this returns (an undo's intent must be, before its first rename).
    void SetState(EntryState state, bool durable, SyncMethod method) const;

    // Adds the change's own folders to a sync round.
    void AddFoldersTo(SyncRound& round) const;

    // Moves the change folder out of the journal, into ".orvane/refused/"
    // under its own name (a number added when that is taken), where the
    // user can look at it and nothing of the tool reads it again. Returns
    // the path it now has.
    std::filesystem::path MoveAside() const;

    // Deletes the change folder with everything in it: first renamed to
    // "removed-<sequence>", so that it is gone from the journal at once.
    void Remove() const;

private:
    std::filesystem::path journal_;
    std::uint64_t sequence_;
    std::filesystem::path path_;
};

// A change folder of the journal with its state as it was read; nothing
// for a change whose state file is damaged.
struct ListedEntry {
    JournalEntry entry;
    std::optional<EntryState> state;

    bool Settled() const { return state == EntryState::Done || state == EntryState::Undone; }
};

// Deletes what a removal cut short left ("removed-<sequence>").
void RemoveRemovedEntries(const std::filesystem::path& journal);

// Deletes the staging files a killed state or manifest write left in a
// change folder.
void RemoveEntryStagingFiles(const JournalEntry& entry);

// Every change folder of `journal` with its state, in order.
std::vector<ListedEntry> ReadEntries(const std::filesystem::path& journal);

}  // namespace orvane
