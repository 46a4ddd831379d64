#include "journal/JournalRecovery.h"

#include "base/Errors.h"
#include "base/RegularFile.h"
#include "journal/ChangeDrive.h"
#include "journal/JournalEntry.h"
#include "journal/KeptCopies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace orvane {

namespace fs = std::filesystem;

namespace {

void Refuse(const JournalEntry& entry, const std::string& name, const std::string& reason, RecoveryReport& report)
{
    const fs::path aside = entry.MoveAside();
    report.refused.push_back(entry.sequence());
    report.notices.push_back(name + " was refused: " + reason + "; it was moved to " + aside.string() +
                             " and nothing it names was touched");
}

// Keeps the bytes of a file that is not what a change recorded, as a new
// file in ".orvane/kept/"; returns its path.
fs::path KeepStranger(const fs::path& folder, const JournalEntry& entry, const std::string& name)
{
    const fs::path kept = StateFolder(folder) / "kept";
    if (::mkdir(kept.c_str(), 0755) != 0 && errno != EEXIST) throw IoError(kept, errno);
    const std::string base = entry.path().filename().string() + "-" + name;
    const OpenedFile opened = OpenRegularFile(folder / name);
    for (int attempt = 1;; ++attempt) {
        const fs::path copy = kept / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        struct stat info {};
        if (::lstat(copy.c_str(), &info) == 0) continue;
        KeepOpenedFile(opened, folder / name, copy);
        return copy;
    }
}

void RefuseForStrangers(const fs::path& folder, const JournalEntry& entry, const std::string& name,
                        const std::vector<ChangeDrive::Stranger>& strangers, RecoveryReport& report)
{
    std::string files;
    for (const ChangeDrive::Stranger& stranger : strangers) {
        std::string line = name + ": " + stranger.name + " is neither its version before nor after the change";
        if (stranger.regular) {
            const fs::path copy = KeepStranger(folder, entry, stranger.name);
            report.keptFiles.push_back(copy.string());
            line += "; it was left as it is, and its bytes were kept as " + copy.string();
        } else {
            line += " (it is missing, or not a regular file); it was left as it is";
        }
        report.notices.push_back(line);
        files += (files.empty() ? "" : ", ") + stranger.name;
    }
    Refuse(entry, name, files + " would have been overwritten", report);
}

void SettleEntry(const fs::path& folder, const JournalEntry& entry, std::optional<EntryState> state,
                 const JournalOptions& options, RecoveryReport& report)
{
    if (state == EntryState::Preparing) {
        entry.Remove();
        report.rolledBack.push_back(entry.sequence());
        return;
    }
    JournalManifest manifest;
    try {
        manifest = entry.ReadManifest();
    } catch (const InputError& error) {
        Refuse(entry, ChangeNameForUser(entry.sequence(), ""), error.what(), report);
        return;
    }
    const std::string name = ChangeNameForUser(entry.sequence(), manifest.caption);
    const ChangeDrive drive(folder, entry, manifest);
    if (const std::vector<ChangeDrive::Stranger> strangers = drive.Strangers(); !strangers.empty()) {
        RefuseForStrangers(folder, entry, name, strangers, report);
        return;
    }
    if (!state) {
        // An unreadable state: the files tell. All at the old side, undone;
        // any at the new side, the change was made (or being redone): done.
        const bool after = drive.AnyAt(ChangeSide::After);
        if (after) drive.Run(ChangeSide::After, options);
        entry.SetState(after ? EntryState::Done : EntryState::Undone, true, options.sync);
        report.settledFromFiles.push_back(entry.sequence());
        report.notices.push_back(name + ": its state is unreadable; its files show it " + (after ? "made" : "undone") +
                                 ", and it is kept so");
        return;
    }
    switch (*state) {
    case EntryState::Committing:
        // A file that is its new version means the renames had begun, and
        // then every new version was already on the disk.
        if (!drive.AnyAt(ChangeSide::After)) {
            entry.Remove();
            report.rolledBack.push_back(entry.sequence());
            return;
        }
        drive.Run(ChangeSide::After, options);
        entry.SetState(EntryState::Done, true, options.sync);
        report.rolledForward.push_back(entry.sequence());
        return;
    case EntryState::Undoing:
        drive.Run(ChangeSide::Before, options);
        entry.SetState(EntryState::Undone, true, options.sync);
        report.undosFinished.push_back(entry.sequence());
        return;
    case EntryState::Redoing:
        drive.Run(ChangeSide::After, options);
        entry.SetState(EntryState::Done, true, options.sync);
        report.redosFinished.push_back(entry.sequence());
        return;
    case EntryState::Preparing:
    case EntryState::Done:
    case EntryState::Undone: return;
    }
}

// A crash between a change's "done" and its dropping of the undone changes
// before it leaves them; they can no longer be redone.
void DropUndoneBelowDone(const std::vector<ListedEntry>& listing)
{
    std::optional<std::uint64_t> newestDone;
    for (const ListedEntry& listed : listing) {
        if (listed.state == EntryState::Done) newestDone = listed.entry.sequence();
    }
    for (const ListedEntry& listed : listing) {
        if (newestDone && listed.entry.sequence() < *newestDone && listed.state == EntryState::Undone) {
            listed.entry.Remove();
        }
    }
}

// The changes an undo and a redo would take next must have manifests the
// tool wrote: a crafted "done" change is otherwise only refused when the
// user asks to undo it. Refused ones are moved aside until the next is good.
void CheckNextUndoAndRedo(const fs::path& journal, RecoveryReport& report)
{
    for (const EntryState wanted : {EntryState::Done, EntryState::Undone}) {
        std::vector<ListedEntry> listing = ReadEntries(journal);
        if (wanted == EntryState::Done) std::reverse(listing.begin(), listing.end());
        for (const ListedEntry& listed : listing) {
            if (listed.state != wanted) continue;
            try {
                listed.entry.ReadManifest();
                break;
            } catch (const InputError& error) {
                Refuse(listed.entry, ChangeNameForUser(listed.entry.sequence(), ""), error.what(), report);
            }
        }
    }
}

// Removes our staging files directly in `folder`; returns their names.
std::vector<std::string> RemoveStagingFiles(const fs::path& folder)
{
    std::vector<std::string> removed;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsStagingFileName(name)) continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(name);
    }
    if (error && error != std::errc::no_such_file_or_directory) throw IoError(folder, error.value());
    return removed;
}

}  // namespace

std::string ChangeNameForUser(std::uint64_t sequence, const std::string& caption)
{
    std::string name = "change " + std::to_string(sequence);
    if (!caption.empty()) name += " (" + caption + ")";
    return name;
}

bool RecoveryReport::NothingFound() const
{
    return rolledBack.empty() && rolledForward.empty() && undosFinished.empty() && redosFinished.empty() &&
           settledFromFiles.empty() && refused.empty() && removedStagingFiles.empty() && problems.empty();
}

RecoveryReport Recover(const FolderLock& lock, const JournalOptions& options)
{
    const fs::path& folder = lock.folder();
    RecoveryReport report;
    if (const std::optional<fs::path> journal = JournalFolder(folder, false)) {
        std::vector<ListedEntry> listing = ReadEntries(*journal);
        for (ListedEntry& listed : listing) {
            // A state or manifest write cut short leaves its staging file in
            // the change folder, whatever state the change is in.
            RemoveEntryStagingFiles(listed.entry);
            if (listed.Settled()) continue;
            try {
                SettleEntry(folder, listed.entry, listed.state, options, report);
                listed.state = listed.entry.State();
            } catch (const Error& error) {
                report.problems.push_back(error.what());
                report.notices.push_back(ChangeNameForUser(listed.entry.sequence(), "") +
                                         " could not be settled: " + error.what());
                listed.state.reset();
            }
        }
        DropUndoneBelowDone(listing);
        CheckNextUndoAndRedo(*journal, report);
        RemoveStagingFiles(*journal);
        RemoveRemovedEntries(*journal);
    }
    report.removedStagingFiles = RemoveStagingFiles(folder);
    return report;
}

}  // namespace orvane
