/*
 * Keeps each change in a numbered folder of the journal, with its kept copies, a manifest and a
 * state file. How far a change got is told by which files exist: neither means preparing, a
 * manifest alone means committing, and a state file says the rest in a word. Both files are
 * written beside their place and renamed into it, so a reader finds the earlier file or the whole
 * new one. Removing a change or setting it aside begins with a rename that takes its folder out of
 * the numbering in one step.
 */
#include "journal/JournalEntry.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/RegularFile.h"
#include "journal/FolderLock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalFolderName = "journal";
constexpr const char* kManifestName = "manifest";
constexpr const char* kStateName = "state";
constexpr std::size_t kSequenceDigits = 10;
constexpr std::string_view kRemovedPrefix = "removed-";
constexpr std::size_t kStateLimit = 64;
// A change of every file the tool handles takes well under a megabyte.
constexpr std::size_t kManifestLimit = 64u << 20;

// Pads to ten digits, so 42 becomes "0000000042"; a longer number is kept whole.
std::string SequenceName(std::uint64_t sequence)
{
    std::string digits = std::to_string(sequence);
    if (digits.size() < kSequenceDigits) digits.insert(0, kSequenceDigits - digits.size(), '0');
    return digits;
}

// Takes ten digits or more and nothing else: "42" is too short, "removed-0000000042" starts with a
// letter, and a number beyond 64 bits is out of range. Such names are not entries.
std::optional<std::uint64_t> SequenceOf(const std::string& name)
{
    if (name.size() < kSequenceDigits) return std::nullopt;
    std::uint64_t sequence = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), sequence);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return sequence;
}

const char* StateWord(EntryState state)
{
    switch (state) {
    case EntryState::Done: return "done";
    case EntryState::Undoing: return "undoing";
    case EntryState::Undone: return "undone";
    case EntryState::Redoing: return "redoing";
    case EntryState::Preparing:
    // These two are told by the lack of a state file and have no word, so SetState must be given
    // one of the other four.
    case EntryState::Committing: break;
    }
    return "";
}

// Unlike the other folder calls here, this one takes an existing folder as an error, so a new
// change cannot reuse a number's folder.
void MakeFolder(const fs::path& folder)
{
    if (::mkdir(folder.c_str(), 0755) != 0) throw IoError(folder, errno);
}

// Writes `bytes` as `file` inside a journal folder: staging file, rename.
void ReplaceJournalFile(const fs::path& file, ByteView bytes, bool durable, SyncMethod method)
{
    StagingFile staging = CreateStagingFile(file, 0644);
    try {
        WriteAll(staging.fd.get(), bytes, file);
        // The data goes to disk before the rename, so that a power cut cannot leave the final name
        // on an empty file.
        if (durable && method != SyncMethod::None && ::fdatasync(staging.fd.get()) != 0) throw IoError(file, errno);
        // Closing can report a late write error, so it is checked while the earlier file is still
        // in place.
        if (const int error = staging.fd.Close()) throw IoError(file, error);
        if (::rename(staging.path.c_str(), file.c_str()) != 0) throw IoError(file, errno);
    } catch (...) {
        ::unlink(staging.path.c_str());
        throw;
    }
    if (durable) SyncFolder(file.parent_path(), method);
}

}  // namespace

// Without `create` nothing is made on disk, and a missing journal is an empty result instead of an
// error. With it, the state folder and the journal are made as needed.
std::optional<fs::path> JournalFolder(const fs::path& folder, bool create)
{
    if (!create) {
        const fs::path state = folder / kStateFolderName;
        const fs::path journal = state / kJournalFolderName;
        struct stat info {};
        // A ".orvane" that is a link or no folder holds no journal of this
        // folder: nothing is read through it (a command that writes refuses it).
        if (::lstat(state.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
        if (::lstat(journal.c_str(), &info) != 0) return std::nullopt;
        if (!S_ISDIR(info.st_mode)) throw InputError(journal, "is " + FileKindName(info.st_mode) + ", not a folder");
        return journal;
    }
    const fs::path journal = StateFolder(folder) / kJournalFolderName;
    // A journal that already exists is fine; the lstat below then refuses a link or a file of that
    // name.
    if (::mkdir(journal.c_str(), 0755) != 0 && errno != EEXIST) throw IoError(journal, errno);
    struct stat info {};
    if (::lstat(journal.c_str(), &info) != 0) throw IoError(journal, errno);
    if (!S_ISDIR(info.st_mode)) throw InputError(journal, "is " + FileKindName(info.st_mode) + ", not a folder");
    return journal;
}

std::vector<ListedEntry> ReadEntries(const fs::path& journal)
{
    std::vector<ListedEntry> entries;
    for (const std::uint64_t sequence : ListEntries(journal)) {
        JournalEntry entry(journal, sequence);
        std::optional<EntryState> state;
        try {
            // State only tests whether the manifest can be opened, so a manifest with bad contents
            // is not noticed here.
            state = entry.State();
        } catch (const Error&) {
            // Damaged: listed without a state, left for the user to look at.
        }
        entries.push_back({std::move(entry), state});
    }
    return entries;
}

std::vector<std::uint64_t> ListEntries(const fs::path& journal)
{
    std::vector<std::uint64_t> sequences;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(journal, error)) {
        const std::optional<std::uint64_t> sequence = SequenceOf(entry.path().filename().string());
        std::error_code statError;
        // The status is taken without following links, so a link with a number for its name is
        // passed over, as is an entry whose status cannot be read.
        if (sequence && entry.symlink_status(statError).type() == fs::file_type::directory) {
            sequences.push_back(*sequence);
        }
    }
    if (error) throw IoError(journal, error.value());
    // A directory is listed in no particular order; sorting puts the lowest number first.
    std::sort(sequences.begin(), sequences.end());
    return sequences;
}

JournalEntry::JournalEntry(fs::path journal, std::uint64_t sequence)
    : journal_(std::move(journal)), sequence_(sequence), path_(journal_ / SequenceName(sequence))
{
}

// If a later step fails, the folder that remains has no manifest and reads as Preparing.
JournalEntry JournalEntry::Create(const fs::path& journal, std::uint64_t sequence)
{
    JournalEntry entry(journal, sequence);
    MakeFolder(entry.path_);
    MakeFolder(entry.path_ / "old");
    MakeFolder(entry.path_ / "new");
    return entry;
}

// Copies are named by slot, so the old version in slot 3 is "old/3" and the name of the working
// file plays no part in the path.
fs::path JournalEntry::OldCopy(std::uint32_t slot) const
{
    return path_ / "old" / std::to_string(slot);
}

fs::path JournalEntry::NewCopy(std::uint32_t slot) const
{
    return path_ / "new" / std::to_string(slot);
}

fs::path JournalEntry::ManifestFile() const
{
    return path_ / kManifestName;
}

fs::path JournalEntry::Copy(const FileChange& file, bool after) const
{
    return after ? NewCopy(file.slot) : OldCopy(file.slot);
}

EntryState JournalEntry::State() const
{
    // The state file first: a settled change, the common case, needs one read.
    const fs::path stateFile = path_ / kStateName;
    if (!CanOpenForReading(stateFile)) {
        return CanOpenForReading(ManifestFile()) ? EntryState::Committing : EntryState::Preparing;
    }
    const std::string word = ToString(ReadWholeFile(stateFile, kStateLimit));
    for (const EntryState state : {EntryState::Done, EntryState::Undoing, EntryState::Undone, EntryState::Redoing}) {
        // The newline belongs to the word: "done\n" is accepted and "done" is not, so a text cut
        // short is refused.
        if (word == std::string(StateWord(state)) + "\n") return state;
    }
    throw InputError(stateFile, "\"" + word + "\" is not a state of a change");
}

JournalManifest JournalEntry::ReadManifest() const
{
    const JournalManifest manifest = ParseManifest(ReadWholeFile(ManifestFile(), kManifestLimit), ManifestFile());
    // Catches an entry folder that was renamed or copied to another number.
    if (manifest.sequence != sequence_) {
        throw InputError(ManifestFile(), "the manifest is of change " + std::to_string(manifest.sequence));
    }
    return manifest;
}

// Nothing is synced here; the caller can make the manifest durable together with the copies in one
// round.
void JournalEntry::WriteManifest(const JournalManifest& manifest) const
{
    ReplaceJournalFile(ManifestFile(), FormatManifest(manifest), false, SyncMethod::None);
}

void JournalEntry::SetState(EntryState state, bool durable, SyncMethod method) const
{
    ReplaceJournalFile(path_ / kStateName, AsBytes(std::string(StateWord(state)) + "\n"), durable, method);
}

// A new entry can add a name at each of these levels, up to the "journal" folder's own name in the
// state folder. A name is durable only once the folder holding it is synced.
void JournalEntry::AddFoldersTo(SyncRound& round) const
{
    round.AddFolder(path_ / "old");
    round.AddFolder(path_ / "new");
    round.AddFolder(path_);
    round.AddFolder(journal_);
    round.AddFolder(journal_.parent_path());
}

void JournalEntry::Remove() const
{
    // Renamed away first, in one step, so that a crash in the middle of the
    // removal never leaves half a change under its number.
    const fs::path trash = journal_ / (std::string(kRemovedPrefix) + path_.filename().string());
    std::error_code error;
    // A leftover of an earlier removal would block the rename, since a folder cannot replace one
    // that is not empty. An error here is passed over, because the rename then reports the
    // trouble.
    fs::remove_all(trash, error);
    if (::rename(path_.c_str(), trash.c_str()) != 0) {
        // No such entry: a repeated removal has nothing to do.
        if (errno == ENOENT) return;
        throw IoError(path_, errno);
    }
    // The number is already free at this point. Whatever a crash or an error leaves keeps the
    // "removed-" prefix, by which RemoveRemovedEntries finds it.
    fs::remove_all(trash, error);
    if (error) throw IoError(trash, error.value());
}

// Takes the entry out of the journal with its contents kept, and returns its new place. The object
// still holds the old path afterwards.
fs::path JournalEntry::MoveAside() const
{
    const fs::path refused = journal_.parent_path() / "refused";
    if (::mkdir(refused.c_str(), 0755) != 0 && errno != EEXIST) throw IoError(refused, errno);
    struct stat info {};
    if (::lstat(refused.c_str(), &info) != 0) throw IoError(refused, errno);
    if (!S_ISDIR(info.st_mode)) throw InputError(refused, "is " + FileKindName(info.st_mode) + ", not a folder");
    const std::string name = path_.filename().string();
    // Tries "0000000042" first, then "0000000042-2" and so on up to "-999", so an entry refused
    // earlier under the same number is not overwritten.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const fs::path aside = refused / (attempt == 1 ? name : name + "-" + std::to_string(attempt));
        // lstat also sees a link that leads nowhere, so that name counts as taken.
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(path_.c_str(), aside.c_str()) != 0) throw IoError(path_, errno);
        return aside;
    }
    throw InputError(refused, "holds too many refused changes numbered " + name);
}

// Clears what a crash between creating a staging file and renaming it leaves behind. It looks only
// at the entry's own folder, not into "old" and "new", and must not run while the entry is being
// written, or it would take away a file in use.
void RemoveEntryStagingFiles(const JournalEntry& entry)
{
    std::error_code error;
    for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), error)) {
        const std::string name = file.path().filename().string();
        if (!IsStagingFileName(name)) continue;
        struct stat info {};
        if (::lstat(file.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(file.path().c_str());
    }
}

// Finishes removals that were cut short after their rename. An entry's name is all digits, so the
// prefix cannot match a change still in the journal.
void RemoveRemovedEntries(const fs::path& journal)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(journal, error)) {
        if (entry.path().filename().string().starts_with(kRemovedPrefix)) fs::remove_all(entry.path(), error);
    }
}

}  // namespace orvane
