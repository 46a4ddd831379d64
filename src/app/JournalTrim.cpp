/*
 * Keeps the journal of changes within its limits by removing the oldest settled ones, and answers
 * for its size and next number. Only changes that are done or undone are counted or removed. The
 * code relies on ListEntries giving sequences in ascending order: the last is taken as the highest
 * and the first as the oldest.
 */
#include "app/JournalTrim.h"

#include "app/Errors.h"
#include "app/JournalEntry.h"

#include <sys/stat.h>

#include <map>
#include <utility>
#include <vector>

namespace orvane {

namespace fs = std::filesystem;

namespace {

using InodeKey = std::pair<dev_t, ino_t>;

struct InodeUse {
    std::uint64_t size = 0;
    std::size_t changes = 0;  // how many settled changes keep it
};

bool IsSettled(const JournalEntry& entry)
{
    try {
        const EntryState state = entry.State();
        return state == EntryState::Done || state == EntryState::Undone;
    } catch (const Error&) {
        return false;  // a damaged change is left for the user to look at
    }
}

std::vector<JournalEntry> SettledEntries(const fs::path& journal)
{
    std::vector<JournalEntry> entries;
    for (const std::uint64_t sequence : ListEntries(journal)) {
        JournalEntry entry(journal, sequence);
        if (IsSettled(entry)) entries.push_back(entry);
    }
    return entries;
}

// The inodes of one change's kept copies with their sizes.
std::map<InodeKey, std::uint64_t> KeptInodes(const JournalEntry& entry)
{
    std::map<InodeKey, std::uint64_t> inodes;
    // With the error code, a side that cannot be opened counts as holding no files instead of
    // throwing.
    for (const char* side : {"old", "new"}) {
        std::error_code error;
        for (const fs::directory_entry& copy : fs::directory_iterator(entry.path() / side, error)) {
            struct stat info {};
            // lstat does not follow links, so a symbolic link is skipped rather than counted with
            // its target's size.
            if (::lstat(copy.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
            inodes[{info.st_dev, info.st_ino}] = static_cast<std::uint64_t>(info.st_size);
        }
    }
    return inodes;
}

// What the settled changes keep, each inode counted once.
class KeptBytes {
public:
    explicit KeptBytes(const std::vector<JournalEntry>& entries)
    {
        for (const JournalEntry& entry : entries) {
            perEntry_.push_back(KeptInodes(entry));
            for (const auto& [key, size] : perEntry_.back()) {
                InodeUse& use = uses_[key];
                // Only the first change to keep an inode adds its size: two changes sharing a
                // 100-byte file make a total of 100, not 200.
                if (use.changes++ == 0) total_ += size;
                use.size = size;
            }
        }
    }

    std::uint64_t total() const { return total_; }

    // The size leaves the total with the last change that keeps the inode. Call it at most once
    // for each entry, or the unsigned count wraps below zero.
    void Forget(std::size_t entry)
    {
        for (const auto& [key, size] : perEntry_[entry]) {
            InodeUse& use = uses_[key];
            if (--use.changes == 0) total_ -= use.size;
        }
    }

private:
    std::vector<std::map<InodeKey, std::uint64_t>> perEntry_;
    std::map<InodeKey, InodeUse> uses_;
    std::uint64_t total_ = 0;
};

}  // namespace

// Gaps are not filled: 3 and 7 give 8, and an empty journal gives 1.
std::uint64_t NextSequence(const fs::path& journal)
{
    const std::vector<std::uint64_t> sequences = ListEntries(journal);
    return sequences.empty() ? 1 : sequences.back() + 1;
}

void DropUndoneChanges(const fs::path& journal, std::uint64_t below)
{
    for (const std::uint64_t sequence : ListEntries(journal)) {
        if (sequence >= below) break;
        const JournalEntry entry(journal, sequence);
        // IsSettled comes first because State() can throw for a damaged change, which is thus
        // passed over.
        if (IsSettled(entry) && entry.State() == EntryState::Undone) entry.Remove();
    }
}

std::uint64_t JournalBytes(const fs::path& journal) { return KeptBytes(SettledEntries(journal)).total(); }

void TrimJournal(const fs::path& journal, const JournalLimits& limits)
{
    const std::vector<JournalEntry> entries = SettledEntries(journal);
    KeptBytes kept(entries);
    std::size_t left = entries.size();
    // The newest settled change stays even if it alone exceeds the byte limit. With six changes
    // and a limit of four, the two oldest go; if the bytes are still too many, removal goes on.
    for (std::size_t oldest = 0; left > 1 && (left > limits.changes || kept.total() > limits.bytes); ++oldest) {
        kept.Forget(oldest);
        entries[oldest].Remove();
        --left;
    }
}

}  // namespace orvane
