/*
 * Gathers writes and removals of files in one folder and makes them take effect together. Each
 * touched file gets a record in staged_, found by name through byName_; its old version is copied
 * into a journal entry, and its new version waits in a staging file beside the target. Commit
 * writes the manifest, syncs everything, renames the staging files into place, syncs the folder
 * and only then marks the entry done. A failure before the first replacement drops the whole
 * change, while a later one is carried forward from the journal. The flags failed_ and finished_
 * decide whether more may be written and whether the destructor still has to clean up.
 */
#include "journal/Transaction.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/RegularFile.h"
#include "journal/ChangeDrive.h"
#include "journal/JournalTrim.h"
#include "journal/KeptCopies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace orvane {

namespace fs = std::filesystem;

namespace {

// Compares device and inode, so another spelling of the folder, such as a path through a symlink,
// still matches. A path that cannot be read matches nothing.
bool SameFolder(const fs::path& a, const fs::path& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::int64_t SecondsNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A name already gone counts as removed, so cleaning up can be repeated after a partial attempt.
void UnlinkIfThere(const fs::path& file)
{
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) throw IoError(file, errno);
}

// Compares the bytes themselves, since an equal size and hash alone do not prove equal content.
bool CopyHolds(const fs::path& copy, ByteView bytes)
{
    const OpenedFile opened = OpenRegularFile(copy);
    return ScanOpenedFile(opened, bytes, copy).equalsCandidate;
}

}  // namespace

Transaction::Transaction(const FolderLock& lock, Description description, JournalOptions options)
    : folder_(lock.folder()), description_(std::move(description)), options_(std::move(options))
{
}

Transaction::~Transaction()
{
    if (finished_) return;
    try {
        Abort();
    } catch (const std::exception&) {
        // What could not be removed is a staged file or a change still being
        // prepared; the next Recover removes both.
    }
}

std::string Transaction::NameInFolder(const fs::path& file) const
{
    // Dots are resolved in the text before any check: with the folder /w, "/w/x/../a.txt" becomes
    // "/w/a.txt" and is accepted as "a.txt".
    const fs::path absolute = fs::absolute(file).lexically_normal();
    const std::string name = absolute.filename().string();
    if (!IsBareFileName(name) || name == kStateFolderName || IsStagingFileName(name)) {
        throw InputError(file, "is not a name of a file the tool may change");
    }
    const fs::path parent = absolute.parent_path();
    if (parent != folder_ && !SameFolder(parent, folder_)) {
        throw InputError(file, "lies outside the working folder " + folder_.string() + "; a change writes only there");
    }
    return name;
}

// The result points into staged_ and must not be used after an element is added or dropped.
const Transaction::Staged* Transaction::Find(const std::string& name) const
{
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &staged_[found->second];
}

const JournalEntry& Transaction::Entry()
{
    // The entry is made on first need, so a transaction that finds nothing to change leaves no
    // trace in the journal.
    if (!entry_) {
        journal_ = JournalFolder(folder_, true);
        entry_ = JournalEntry::Create(*journal_, NextSequence(*journal_));
    }
    return *entry_;
}

// A refusal with an InputError leaves the transaction open for further calls. Any other failure
// ends it: what was staged is removed, and a later Commit reports the failed write. An error from
// that removal is swallowed so that the caller gets the first one.
void Transaction::Guarded(const std::function<void()>& step)
{
    if (finished_) throw InputError(folder_, "this change is already over; nothing more can be written in it");
    try {
        step();
    } catch (const InputError&) {
        throw;  // a refusal comes before anything is staged for the file
    } catch (...) {
        failed_ = true;
        try {
            Abort();
        } catch (const std::exception&) {
            // Left for the next Recover, as in the destructor.
        }
        throw;
    }
}

void Transaction::StageNewVersion(Staged& staged, ByteView bytes)
{
    StagingFile staging = CreateStagingFile(staged.target);
    // Recorded before the first byte is written, so that Abort finds the file if a later step
    // fails.
    staged.staging = staging.path;
    if (staged.mode && ::fchmod(staging.fd.get(), *staged.mode) != 0) throw IoError(staged.target, errno);
    WriteAll(staging.fd.get(), bytes, staged.target);
    if (const int error = staging.fd.Close()) throw IoError(staged.target, error);
    const fs::path copy = Entry().NewCopy(staged.change.slot);
    // Only a real copy needs a sync of its own; a link is covered by the sync of the staging file.
    if (KeepWrittenFile(staging.path, bytes, copy, staged.target)) copiedFiles_.push_back(copy);
    staged.change.after = FileVersion::Of(bytes);
}

// Leaves the record as a removal: no staging file and an absent new version. The copy's path must
// be free as well, because the next version of this file is kept under the same slot.
void Transaction::DropNewVersion(Staged& staged)
{
    if (staged.staging) UnlinkIfThere(*staged.staging);
    staged.staging.reset();
    const fs::path copy = Entry().NewCopy(staged.change.slot);
    UnlinkIfThere(copy);
    // A path left in this list would be handed to the sync round although its file is gone.
    std::erase(copiedFiles_, copy);
    staged.change.after = FileVersion::Absent();
}

void Transaction::DropChange(const std::string& name)
{
    const std::size_t index = byName_.at(name);
    Staged& staged = staged_[index];
    DropNewVersion(staged);
    const fs::path copy = Entry().OldCopy(staged.change.slot);
    UnlinkIfThere(copy);
    std::erase(copiedFiles_, copy);
    staged_.erase(staged_.begin() + static_cast<std::ptrdiff_t>(index));
    byName_.clear();
    // Erasing shifts the later elements: of a, b and c, dropping b moves c from index 2 to 1.
    // Slots do not shift, so the copies in the journal keep their names.
    for (std::size_t i = 0; i < staged_.size(); ++i) byName_[staged_[i].change.name] = i;
}

// The first touch of a file in this change: its old version is kept. Null
// when the file is already `bytes` (or, for a removal, is absent).
Transaction::Staged* Transaction::Begin(const std::string& name, std::optional<ByteView> bytes)
{
    const fs::path target = folder_ / name;
    const std::optional<OpenedFile> old = OpenRegularFileIfPresent(target);
    if (!old && !bytes) return nullptr;
    // A rename needs write permission on the folder, not on the file, so without this check a
    // read-only file would be replaced.
    if (old && bytes && ::access(target.c_str(), W_OK) != 0) throw IoError(target, errno);
    FileVersion before = FileVersion::Absent();
    if (old) {
        // One pass yields both the old version and the comparison. For a removal the candidate is
        // empty and the comparison goes unused.
        const ScannedFile scanned = ScanOpenedFile(*old, bytes.value_or(ByteView()), target);
        if (bytes && scanned.equalsCandidate) return nullptr;
        before = scanned.version;
    }
    const JournalEntry& entry = Entry();
    Staged staged{{nextSlot_++, name, before, FileVersion::Absent()}, target, std::nullopt, std::nullopt};
    if (old) staged.mode = old->info.st_mode & 07777;
    byName_[name] = staged_.size();
    staged_.push_back(std::move(staged));
    if (old) {
        const fs::path copy = entry.OldCopy(staged_.back().change.slot);
        // Copies through the descriptor that was scanned, so the copy and the recorded version
        // come from the same file even if the name has been replaced in between.
        KeepOpenedFile(*old, target, copy);
        copiedFiles_.push_back(copy);
    }
    return &staged_.back();
}

// The first write of a file goes through Begin; later ones replace only the new version, so the
// old one stays as it was before the transaction. If a file held "x", writing "y" stages it and
// writing "x" again drops it, leaving Commit nothing to do for it.
void Transaction::Write(const fs::path& file, ByteView bytes)
{
    Guarded([&] {
        const std::string name = NameInFolder(file);
        if (const Staged* known = Find(name)) {
            Staged& staged = staged_[byName_.at(name)];
            if (known->change.before == FileVersion::Of(bytes) &&
                CopyHolds(Entry().OldCopy(known->change.slot), bytes)) {
                DropChange(name);  // written back to what it was
                return;
            }
            DropNewVersion(staged);
            StageNewVersion(staged, bytes);
            options_.Step(JournalStep::FileStaged, byName_.at(name));
            return;
        }
        Staged* staged = Begin(name, bytes);
        if (!staged) return;
        StageNewVersion(*staged, bytes);
        options_.Step(JournalStep::FileStaged, staged_.size() - 1);
    });
}

// For a file already staged with an old version, only the new version goes; the old copy stays for
// undo. Removing a file that is absent and untouched does nothing.
void Transaction::Remove(const fs::path& file)
{
    Guarded([&] {
        const std::string name = NameInFolder(file);
        if (const Staged* known = Find(name)) {
            if (!known->change.before.present) {
                DropChange(name);  // created in this change, removed again
                return;
            }
            DropNewVersion(staged_[byName_.at(name)]);
            options_.Step(JournalStep::FileStaged, byName_.at(name));
            return;
        }
        if (Begin(name, std::nullopt)) options_.Step(JournalStep::FileStaged, staged_.size() - 1);
    });
}

// Shows the files as the pending change would leave them: staged bytes come from the staging file,
// and a staged removal reads as a missing file. Everything else, including files outside the
// folder, is read from the disk.
Bytes Transaction::Read(const fs::path& file, std::size_t limit) const
{
    const Staged* staged = nullptr;
    try {
        staged = Find(NameInFolder(file));
    } catch (const InputError&) {
        // Not a file of the folder: a change never stages it.
    }
    if (!staged) return ReadWholeFile(file, limit);
    if (!staged->staging) throw IoError(file, ENOENT);
    return ReadOpenedFile(OpenRegularFile(*staged->staging), file, limit);
}

bool Transaction::CanOpenForReading(const fs::path& file) const
{
    const Staged* staged = nullptr;
    try {
        staged = Find(NameInFolder(file));
    } catch (const InputError&) {
    }
    // Qualified because the member function hides the free function of the same name.
    if (!staged) return orvane::CanOpenForReading(file);
    return staged->staging.has_value();
}

std::vector<std::string> Transaction::ChangedFiles() const
{
    std::vector<std::string> names;
    for (const Staged& staged : staged_) names.push_back(staged.change.name);
    return names;
}

// Must finish before the first rename: from then on a crash is settled from the manifest and the
// copies, so these have to be on the disk already. Needs entry_, which exists whenever staged_ is
// not empty.
void Transaction::WriteManifestAndSync()
{
    JournalManifest manifest{entry_->sequence(), SecondsNow(), description_.command, description_.caption, {}};
    for (const Staged& staged : staged_) manifest.files.push_back(staged.change);
    entry_->WriteManifest(manifest);
    manifest_ = std::move(manifest);
    options_.Step(JournalStep::ManifestWritten);

    SyncRound round(options_.sync);
    for (const Staged& staged : staged_) {
        if (staged.staging) round.AddFile(*staged.staging);
    }
    for (const fs::path& copy : copiedFiles_) round.AddFile(copy);
    round.AddFile(entry_->ManifestFile());
    entry_->AddFoldersTo(round);
    round.Run();
    options_.Step(JournalStep::Synced);
}

void Transaction::RenameAll()
{
    renamed_ = 0;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        Staged& staged = staged_[i];
        if (staged.staging) {
            if (::rename(staged.staging->c_str(), staged.target.c_str()) != 0) throw IoError(staged.target, errno);
            // The staging name no longer exists, and clearing it keeps later cleanup from looking
            // for it.
            staged.staging.reset();
        } else {
            UnlinkIfThere(staged.target);
        }
        // Commit reads this count to choose between dropping and finishing. If the second of three
        // renames fails it is 1, and the change is finished; if the first fails it is 0, and the
        // change is dropped.
        ++renamed_;
        options_.Step(JournalStep::FileReplaced, i);
    }
    // The new names must reach the disk before the entry is marked done, or a crash could leave a
    // finished change with old files.
    SyncFolder(folder_, options_.sync);
    options_.Step(JournalStep::FolderSynced);
}

void Transaction::FinishAfterFailure(const std::exception& failure)
{
    // Set before the attempt and cleared only when all of it succeeds, so the caller can tell a
    // finished change from one still to be recorded.
    warning_ = std::string("the change is made, but ") + failure.what() +
               "; the next command finishes recording it, and it can be undone then";
    try {
        ChangeDrive(folder_, *entry_, *manifest_).Run(ChangeSide::After, options_);
        entry_->SetState(EntryState::Done, true, options_.sync);
        // The drive works from the journal entry, so staging files that were not renamed are left
        // over.
        for (const Staged& staged : staged_) {
            if (staged.staging) UnlinkIfThere(*staged.staging);
        }
        warning_.clear();
    } catch (const std::exception&) {
        // The journal holds the whole change: the next Recover rolls it forward.
    }
}

std::size_t Transaction::Commit()
{
    // Tested before finished_, because a failed write sets both and this message tells more.
    if (failed_) throw InputError(folder_, "an earlier write of this change failed; nothing was changed");
    if (finished_) throw InputError(folder_, "this change is already over");
    if (staged_.empty()) {
        // Files may have been staged and dropped again, in which case an empty entry is left to
        // remove.
        Abort();
        return 0;
    }
    try {
        WriteManifestAndSync();
    } catch (...) {
        failed_ = true;
        Abort();
        throw;
    }
    try {
        RenameAll();
        entry_->SetState(EntryState::Done, true, options_.sync);
    } catch (const std::exception& failure) {
        if (renamed_ == 0) {
            failed_ = true;
            Abort();
            throw;
        }
        // Once a file is replaced the change is committed: every new version
        // is on the disk and in the journal. It is finished now if it can
        // be, else by the next Recover; either way it is made, and undoable.
        finished_ = true;
        FinishAfterFailure(failure);
        return staged_.size();
    }
    options_.Step(JournalStep::Finished);
    // Keeps the destructor from calling Abort, which would remove the entry and with it the copies
    // undo needs.
    finished_ = true;
    try {
        TrimAfterCommit(*journal_, entry_->sequence(), options_.limits);
    } catch (const Error&) {
        // The change is made; the old history is trimmed after the next one.
    }
    return staged_.size();
}

void Transaction::Abort()
{
    // Set first, so that if a removal below throws, the destructor does not try again and no
    // further write is accepted.
    finished_ = true;
    for (const Staged& staged : staged_) {
        if (staged.staging) UnlinkIfThere(*staged.staging);
    }
    staged_.clear();
    byName_.clear();
    copiedFiles_.clear();
    if (entry_) entry_->Remove();
}

}  // namespace orvane
