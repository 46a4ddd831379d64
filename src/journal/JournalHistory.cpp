/*
 * Lists the journal's changes and moves one change between the old and the new versions of its
 * files. Undo and redo share one path: MoveOne settles the journal with Recover and picks the
 * change, then MoveChange checks its files, records the intent, runs the renames and records the
 * result. A Move holds what differs between the two directions. The two listing functions take no
 * lock and do not run Recover, so they have to cope with a change folder that alters while they
 * read it.
 */
#include "journal/JournalHistory.h"

#include "base/Errors.h"
#include "journal/ChangeDrive.h"
#include "journal/JournalEntry.h"
#include "journal/JournalRecovery.h"

#include <algorithm>

namespace orvane {

namespace fs = std::filesystem;

namespace {

// The states must agree with what Recover does with them: it has to finish `intent` at the `to`
// side and `backIntent` at the `from` side.
struct Move {
    ChangeSide from;
    ChangeSide to;
    EntryState fromState;   // settled state before
    EntryState intent;      // written before the first rename
    EntryState settled;     // written after the last
    EntryState backIntent;  // written when a failure sends the files back
    const char* since;      // what the refusal says the file changed since
    const char* verb;       // "undone", "redone"
};

// A failed undo goes back to the After side, hence Redoing as its backIntent: after a crash
// Recover runs to After and writes Done, the state the undo began from.
constexpr Move kUndo{ChangeSide::After,
                     ChangeSide::Before,
                     EntryState::Done,
                     EntryState::Undoing,
                     EntryState::Undone,
                     EntryState::Redoing,
                     "",
                     "undone"};
constexpr Move kRedo{ChangeSide::Before, ChangeSide::After,   EntryState::Undone, EntryState::Redoing,
                     EntryState::Done,   EntryState::Undoing, " was undone",      "redone"};

// An unreadable state is an empty optional and equals no wanted state, so that change is passed
// over. With changes 1 to 3 done, two undos take 3, then 2; a redo then takes 2 before 3, which
// keeps the done changes ahead of the undone ones.
std::optional<JournalEntry> FindEntry(const fs::path& journal, EntryState wanted, bool newest)
{
    std::vector<ListedEntry> listing = ReadEntries(journal);
    if (newest) std::reverse(listing.begin(), listing.end());
    for (const ListedEntry& listed : listing) {
        if (listed.state == wanted) return listed.entry;
    }
    return std::nullopt;
}

// Drives the change from one side to the other. On a failure among the
// renames it drives back (best effort) so that the folder is as it was.
void MoveChange(const fs::path& folder, const JournalEntry& entry, const JournalManifest& manifest, const Move& move,
                const JournalOptions& options)
{
    const ChangeDrive drive(folder, entry, manifest);
    // Checked before the state is written, so a refusal leaves the change settled as it was.
    drive.RequireAllAt(move.from,
                       "has changed since \"" + manifest.caption + "\"" + move.since + "; nothing was " + move.verb);
    entry.SetState(move.intent, true, options.sync);
    try {
        drive.Run(move.to, options);
    } catch (...) {
        try {
            entry.SetState(move.backIntent, true, options.sync);
            ChangeDrive(folder, entry, manifest).Run(move.from, options);
            // Not durable: if a crash loses this write, backIntent still stands and Recover
            // reaches the same side and state.
            entry.SetState(move.fromState, false, options.sync);
        } catch (const std::exception&) {
            // The intent on the disk lets the next Recover finish the move.
        }
        // The inner handler has ended by now, so this rethrows the failure that stopped the move,
        // not one from driving back.
        throw;
    }
    entry.SetState(move.settled, false, options.sync);
    options.Step(JournalStep::Finished);
}

std::optional<JournalManifest> MoveOne(const FolderLock& lock, const Move& move, bool newest,
                                       const JournalOptions& options)
{
    // Must come before the search, since settling can change which entry is the newest done or the
    // oldest undone.
    Recover(lock, options);
    const std::optional<fs::path> journal = JournalFolder(lock.folder(), false);
    if (!journal) return std::nullopt;
    const std::optional<JournalEntry> entry = FindEntry(*journal, move.fromState, newest);
    if (!entry) return std::nullopt;
    const JournalManifest manifest = entry->ReadManifest();
    MoveChange(lock.folder(), *entry, manifest, move, options);
    return manifest;
}

}  // namespace

std::vector<HistoryEntry> ReadHistory(const fs::path& folder)
{
    std::vector<HistoryEntry> history;
    const std::optional<fs::path> journal = JournalFolder(folder, false);
    if (!journal) return history;
    for (const ListedEntry& listed : ReadEntries(*journal)) {
        if (!listed.Settled()) continue;
        try {
            history.push_back({listed.entry.ReadManifest(),
                               listed.state == EntryState::Done ? ChangeState::Done : ChangeState::Undone});
        } catch (const Error&) {
            // Damaged, or removed by a trim while we looked.
        }
    }
    return history;
}

std::vector<std::string> UnsettledChanges(const fs::path& folder)
{
    std::vector<std::string> lines;
    const std::optional<fs::path> journal = JournalFolder(folder, false);
    if (!journal) return lines;
    for (const ListedEntry& listed : ReadEntries(*journal)) {
        // An unreadable state is neither settled nor Preparing, so it passes this test and gets a
        // line below.
        if (listed.Settled() || listed.state == EntryState::Preparing) continue;
        std::string caption;
        try {
            caption = listed.entry.ReadManifest().caption;
        } catch (const Error&) {
            lines.push_back(ChangeNameForUser(listed.entry.sequence(), "") + ": its manifest is unreadable");
            continue;
        }
        const std::string name = ChangeNameForUser(listed.entry.sequence(), caption);
        lines.push_back(name + (listed.state ? ": it is not finished" : ": its state is unreadable"));
    }
    return lines;
}

std::optional<JournalManifest> UndoLastChange(const FolderLock& lock, const JournalOptions& options)
{
    return MoveOne(lock, kUndo, true, options);
}

std::optional<JournalManifest> RedoNextChange(const FolderLock& lock, const JournalOptions& options)
{
    return MoveOne(lock, kRedo, false, options);
}

}  // namespace orvane
