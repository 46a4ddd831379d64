/*
 * Decides who may touch the working folder and which store a command's reads and writes go
 * through. A writer takes the exclusive lock, settles old changes, then points `state.files` at
 * its Transaction or buffer; a nested command finds that pointer, or `folderLocked`, and takes no
 * second lock. Readers end up with a shared lock. Because each object puts the state back when it
 * ends, nested ones must end in reverse order of their creation.
 */
#include "shell/FolderChange.h"

#include "journal/JournalEntry.h"
#include "journal/JournalRecovery.h"
#include "shell/BufferedChange.h"
#include "shell/OriginalCapture.h"

#include <cerrno>

#include <algorithm>
#include <utility>

namespace orvane {

std::string FolderBusyText(pid_t holder)
{
    // A holder of 0 stands for an unknown pid, which the text then leaves out.
    const std::string who = holder > 0 ? "another Orvane (pid " + std::to_string(holder) + ")" : "another Orvane";
    return who + " is changing this folder";
}

FolderBusy::FolderBusy(const std::filesystem::path& folder, pid_t holder)
    : Error(folder.string(), FolderBusyText(holder) + "; nothing was changed"), holder_(holder)
{
}

FolderLock TakeFolderLock(const std::filesystem::path& folder, Shell& shell)
{
    pid_t holder = 0;
    if (std::optional<FolderLock> lock = FolderLock::TryLock(folder, &holder)) return std::move(*lock);
    if (!shell.WaitForFolder(holder)) throw FolderBusy(folder, holder);
    return FolderLock::Lock(folder);
}

void RecoverAndTell(const FolderLock& lock, const AppState& state, Shell& shell)
{
    for (const std::string& notice : Recover(lock, state.journalOptions).notices) shell.ShowWarning(notice);
    RemoveOriginalLeftovers(state.workDir);
}

namespace {

// True when a change of the journal is not settled: a writer was killed,
// or its state is unreadable. A reader that got the lock shared then gives
// it back and settles the folder first.
bool HasUnsettledChange(const std::filesystem::path& folder)
{
    const std::optional<std::filesystem::path> journal = JournalFolder(folder, false);
    if (!journal) return false;
    for (const ListedEntry& listed : ReadEntries(*journal)) {
        if (!listed.Settled()) return true;
    }
    return false;
}

// Errors that mean this user or file system does not allow the lock; any other I/O error is a real
// failure and is thrown on.
bool LockCannotBeMade(const IoError& error)
{
    return error.errorNumber() == EROFS || error.errorNumber() == EACCES || error.errorNumber() == EPERM;
}

// Settles the folder under an exclusive lock, then shares it.
FolderLock SettledAndShared(FolderLock lock, const AppState& state, Shell& shell)
{
    RecoverAndTell(lock, state, shell);
    lock.Share();
    return lock;
}

std::optional<FolderLock> TakeReadingLock(const AppState& state, Shell& shell)
{
    const std::filesystem::path& folder = state.workDir;
    // Twice at most: a shared lock over an unsettled folder is given back
    // and the folder settled; what is still unsettled then (a change that
    // could not be settled, told to the user) is read as it is.
    for (int attempt = 0; attempt < 2; ++attempt) {
        pid_t holder = 0;
        if (std::optional<FolderLock> lock = FolderLock::TryLock(folder, &holder)) {
            return SettledAndShared(std::move(*lock), state, shell);
        }
        // The exclusive try also fails when other readers share the lock. Sharing it with them
        // then works at once, and the shell is asked only when this fails too.
        std::optional<FolderLock> shared = FolderLock::TryLockShared(folder);
        if (!shared) {
            if (!shell.WaitToRead(holder)) throw FolderBusy(folder, holder);
            shared.emplace(FolderLock::LockShared(folder));
            shell.DoneWaiting();
        }
        // A writer that was waited for may have been killed halfway, so getting the lock does not
        // yet mean that the folder is settled.
        if (!HasUnsettledChange(folder)) return shared;
        shared.reset();
        // On the second pass the lock is taken without asking the shell again, so this pass
        // returns or throws and the loop cannot go on for ever.
        if (attempt == 1) return SettledAndShared(FolderLock::Lock(folder), state, shell);
    }
    return std::nullopt;
}

}  // namespace

FolderWriting::FolderWriting(AppState& state, Shell& shell) : state_(state)
{
    if (state.files || state.folderLocked) return;
    lock_.emplace(TakeFolderLock(state.workDir, shell));
    RecoverAndTell(*lock_, state, shell);
    // Set last: if locking or recovery throws, the destructor does not run, and the flag would
    // stay set with no lock behind it.
    state.folderLocked = true;
}

FolderWriting::~FolderWriting()
{
    // An object that joined an outer holder has no lock of its own and must leave the outer one's
    // flag alone.
    if (lock_) state_.folderLocked = false;
}

FolderReading::FolderReading(const AppState& state, Shell& shell)
{
    if (state.files || state.folderLocked) return;
    try {
        lock_ = TakeReadingLock(state, shell);
    } catch (const IoError& error) {
        if (!LockCannotBeMade(error)) throw;
        // Read-only media: nobody can change the folder, nor settle it.
    }
}

FolderChange::FolderChange(AppState& state, Shell& shell, Transaction::Description description)
    : state_(state), shell_(shell)
{
    // This process already holds the lock through a FolderWriting, so taking it again below would
    // mean competing with itself.
    if (state.folderLocked && !state.files) {
        throw InputError(state.workDir, "a change cannot begin while the folder is held for a plain write");
    }
    if (state.files) {  // joins the change already open
        // Null when the open change is a plain Transaction: there is no savepoint then, and
        // Commit() just returns 0.
        step_ = dynamic_cast<BufferedChange*>(state.files);
        if (step_) step_->OpenSavepoint();
        return;
    }
    lock_.emplace(TakeFolderLock(state.workDir, shell));
    RecoverAndTell(*lock_, state, shell);
    change_.emplace(*lock_, std::move(description), state.journalOptions);
    // The store is published only once lock, recovery and Transaction have all succeeded, so a
    // throw before this leaves the state untouched.
    state.files = &*change_;
}

FolderChange::~FolderChange()
{
    Close();
}

void FolderChange::Close()
{
    // Emptying `step_` and `change_` makes a second call harmless: the destructor calls Close()
    // again after a Commit().
    if (step_) std::exchange(step_, nullptr)->DropSavepoint();
    if (!change_) return;
    // The order matters: first nobody can reach the Transaction, then it is dropped while the lock
    // it was built on is still held, and the lock goes last.
    state_.files = nullptr;
    change_.reset();  // drops whatever was not committed
    lock_.reset();
}

std::size_t FolderChange::Commit()
{
    if (step_) std::exchange(step_, nullptr)->KeepSavepoint();
    if (!change_) return 0;
    const std::size_t changed = change_->Commit();
    // Copied because Close() destroys the Transaction; the shell is told only after the lock has
    // been given back.
    const std::string warning = change_->warning();
    Close();
    if (!warning.empty()) shell_.ShowWarning(warning);
    return changed;
}

void RecoverIfFree(const AppState& state, Shell& shell)
{
    try {
        if (std::optional<FolderLock> lock = FolderLock::TryLock(state.workDir)) RecoverAndTell(*lock, state, shell);
    } catch (const Error&) {
        // Nothing can be recovered here; the first command says why.
    }
}

// The members are initialised in the order the class declares them: `change_` sets `state.files`
// first, so that `below_` picks up the store of the open change.
BufferedFolderChange::BufferedFolderChange(AppState& state, Shell& shell, Transaction::Description description)
    : state_(state), change_(state, shell, std::move(description)), below_(state.files)
{
    const std::filesystem::path folder = state.workDir;
    // The search captures the store below by value. Going through `state.files`, which is about to
    // point at the buffer, would lead back into the buffer itself.
    buffer_ = std::make_unique<BufferedChange>(
        state.Files(), folder,
        [below = below_, folder](std::string_view pattern) { return SearchFolderThrough(below, folder, pattern); });
    state.files = buffer_.get();
}

BufferedFolderChange::~BufferedFolderChange()
{
    // Runs before the members are destroyed, so `change_` finds its own store in place, or an
    // outer change's store is left as it was.
    state_.files = below_;
}

std::size_t BufferedFolderChange::Commit()
{
    // Flush() hands the buffered files to the store below, and only then is that change committed;
    // if Flush() throws, nothing has been committed.
    state_.files = below_;
    buffer_->Flush();
    return change_.Commit();
}

std::vector<DirEntry> SearchChangedFolder(const AppState& state, std::string_view pattern)
{
    return SearchFolderThrough(state.files, state.workDir, pattern);
}

std::vector<DirEntry> SearchFolderThrough(const FileStore* files, const std::filesystem::path& folder,
                                          std::string_view pattern)
{
    if (const auto* buffered = dynamic_cast<const BufferedChange*>(files)) return buffered->Search(pattern);
    std::vector<DirEntry> found = SearchDirectory(folder, pattern);
    const auto* change = dynamic_cast<const Transaction*>(files);
    if (!change) return found;
    // Corrects the disk's list by the staged changes. With a.scr and c.scr on the disk, a change
    // that removes a.scr and creates b.scr gives b.scr and c.scr for "*.scr".
    for (const std::string& name : change->ChangedFiles()) {
        if (!MatchesPattern(name, pattern)) continue;
        const auto listed = std::find_if(found.begin(), found.end(), [&](const DirEntry& e) { return e.name == name; });
        const bool present = change->CanOpenForReading((folder / name));
        if (listed == found.end() && present) found.push_back({name, change->Read((folder / name)).size()});
        if (listed != found.end() && !present) found.erase(listed);
    }
    // Created files were appended at the end, so the order by name has to be made again.
    std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return found;
}

}  // namespace orvane
