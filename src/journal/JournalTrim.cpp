/*
 * Measures what the journal holds and drops old changes from it after a commit. No state outlives
 * a call: the entries are read afresh, the settled ones are gathered with the versions they keep,
 * and a running total of bytes shrinks as the oldest are removed.
 */
#include "journal/JournalTrim.h"

#include "base/Errors.h"
#include "journal/JournalEntry.h"

#include <map>
#include <tuple>
#include <vector>

namespace orvane {

namespace fs = std::filesystem;

namespace {

using VersionKey = std::tuple<std::string, std::uint64_t, std::uint64_t>;  // name, size, hash

struct SettledChange {
    JournalEntry entry;
    std::vector<VersionKey> versions;
};

// A change whose manifest cannot be read is left out, so it counts towards neither limit and the
// trimming loop never removes it.
std::vector<SettledChange> SettledChanges(const std::vector<ListedEntry>& listing)
{
    std::vector<SettledChange> changes;
    for (const ListedEntry& listed : listing) {
        if (!listed.Settled()) continue;
        SettledChange change{listed.entry, {}};
        try {
            for (const FileChange& file : listed.entry.ReadManifest().files) {
                for (const FileVersion& version : {file.before, file.after}) {
                    if (version.present) change.versions.emplace_back(file.name, version.size, version.hash);
                }
            }
        } catch (const Error&) {
            continue;  // a damaged change is left for the user to look at
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

// The bytes of the versions the changes keep, each version once.
class KeptBytes {
public:
    explicit KeptBytes(const std::vector<SettledChange>& changes)
    {
        for (const SettledChange& change : changes) {
            for (const VersionKey& version : change.versions) {
                // If a file goes from 10 to 20 bytes in change 1 and to 30 in change 2, the total
                // is 60, not 80. Forgetting change 1 then frees only 10, because change 2 still
                // keeps the 20-byte version.
                if (keepers_[version]++ == 0) total_ += std::get<1>(version);
            }
        }
    }

    std::uint64_t total() const { return total_; }

    // Only for a change counted by the constructor, and once: the unsigned count would wrap below
    // zero.
    void Forget(const SettledChange& change)
    {
        for (const VersionKey& version : change.versions) {
            if (--keepers_[version] == 0) total_ -= std::get<1>(version);
        }
    }

private:
    std::map<VersionKey, std::size_t> keepers_;
    std::uint64_t total_ = 0;
};

}  // namespace

std::uint64_t NextSequence(const fs::path& journal)
{
    const std::vector<std::uint64_t> sequences = ListEntries(journal);
    return sequences.empty() ? 1 : sequences.back() + 1;
}

std::uint64_t JournalBytes(const fs::path& journal)
{
    return KeptBytes(SettledChanges(ReadEntries(journal))).total();
}

void TrimAfterCommit(const fs::path& journal, std::uint64_t sequence, const JournalLimits& limits)
{
    std::vector<ListedEntry> listing = ReadEntries(journal);
    std::erase_if(listing, [&](const ListedEntry& listed) {
        if (listed.entry.sequence() >= sequence || listed.state != EntryState::Undone) return false;
        listed.entry.Remove();
        return true;
    });
    const std::vector<SettledChange> changes = SettledChanges(listing);
    KeptBytes kept(changes);
    std::size_t left = changes.size();
    // Relies on the listing being oldest first. With five settled changes and a limit of three,
    // the first two go; `left > 1` spares the last even when a limit is 0.
    for (std::size_t oldest = 0; left > 1 && (left > limits.changes || kept.total() > limits.bytes); ++oldest) {
        kept.Forget(changes[oldest]);
        changes[oldest].entry.Remove();
        --left;
    }
}

}  // namespace orvane
