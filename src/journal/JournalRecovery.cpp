#include "journal/JournalRecovery.h"

#include "journal/ChangeDrive.h"
#include "base/Errors.h"
#include "journal/JournalEntry.h"
#include "base/RegularFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace orvane {

namespace fs = std::filesystem;

namespace {

void SettleEntry(const fs::path& folder, const JournalEntry& entry, EntryState state, const JournalOptions& options,
                 RecoveryReport& report)
{
    if (state == EntryState::Done || state == EntryState::Undone) return;
    if (state == EntryState::Preparing) {
        entry.Remove();
        report.rolledBack.push_back(entry.sequence());
        return;
    }
    const JournalManifest manifest = entry.ReadManifest();
    const ChangeDrive drive(folder, entry, manifest);
    switch (state) {
    case EntryState::Committing:
        // A file that is its new version means the renames had begun, and
        // then every new version was already on the disk.
        if (!drive.AnyAt(ChangeSide::After)) {
            entry.Remove();
            report.rolledBack.push_back(entry.sequence());
            return;
        }
        drive.Run(ChangeSide::After, options);
        entry.SetState(EntryState::Done, false, options.sync);
        report.rolledForward.push_back(entry.sequence());
        return;
    case EntryState::Undoing:
        drive.Run(ChangeSide::Before, options);
        entry.SetState(EntryState::Undone, false, options.sync);
        report.undosFinished.push_back(entry.sequence());
        return;
    case EntryState::Redoing:
        drive.Run(ChangeSide::After, options);
        entry.SetState(EntryState::Done, false, options.sync);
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

bool RecoveryReport::NothingFound() const
{
    return rolledBack.empty() && rolledForward.empty() && undosFinished.empty() && redosFinished.empty() &&
           removedStagingFiles.empty() && problems.empty();
}

RecoveryReport Recover(const FolderLock& lock, const JournalOptions& options)
{
    const fs::path& folder = lock.folder();
    RecoveryReport report;
    if (const std::optional<fs::path> journal = JournalFolder(folder, false)) {
        std::vector<ListedEntry> listing = ReadEntries(*journal);
        for (ListedEntry& listed : listing) {
            if (listed.Settled()) continue;
            try {
                if (!listed.state) listed.state = listed.entry.State();  // raises what is damaged
                SettleEntry(folder, listed.entry, *listed.state, options, report);
                listed.state = listed.entry.State();
            } catch (const Error& error) {
                report.problems.push_back(error.what());
                continue;
            }
            RemoveStagingFiles(listed.entry.path());
        }
        DropUndoneBelowDone(listing);
        RemoveStagingFiles(*journal);
        RemoveRemovedEntries(*journal);
    }
    report.removedStagingFiles = RemoveStagingFiles(folder);
    return report;
}

}  // namespace orvane
