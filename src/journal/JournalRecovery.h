#pragma once

#include "journal/FolderLock.h"
#include "journal/JournalOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// What Recover found and did.
struct RecoveryReport {
    std::vector<std::uint64_t> rolledBack;     // changes cut short before any file was replaced: dropped
    std::vector<std::uint64_t> rolledForward;  // changes cut short among their renames: finished
    std::vector<std::uint64_t> undosFinished;
    std::vector<std::uint64_t> redosFinished;
    std::vector<std::uint64_t> settledFromFiles;   // changes whose state was unreadable
    std::vector<std::uint64_t> refused;            // changes moved aside to ".orvane/refused/"
    std::vector<std::string> keptFiles;            // files kept in ".orvane/kept/", as paths there
    std::vector<std::string> removedStagingFiles;  // names in the folder
    std::vector<std::string> problems;             // changes that could not be settled, left as they are
    // What the user must be told, one line each: refused changes, kept
    // files, unreadable states, problems.
    std::vector<std::string> notices;

    bool NothingFound() const;
};

// Settles whatever a killed or failed run left in the locked folder, so
// that it is exactly as before or exactly as after each change (see
// Transaction.h), and removes the staging files of our own that were left
// in it (".<name>.orvane-XXXXXX") and in the journal. Run it under the lock
// before a command changes anything, and at start-up; with nothing to do it
// reads only the journal's listing. A crash during Recover is recovered by
// running it again.
//
// The journal lies in the folder, and folders travel: recovery trusts only
// what it can check. A change whose manifest is not one the tool writes (a
// name outside the folder, a control character, a version twice) is moved
// aside to ".orvane/refused/" and nothing it names is touched. A change
// with a file that is neither of its recorded versions (size and hash) is
// not driven at all: that file's bytes are kept as a copy in
// ".orvane/kept/", the change is moved aside, and the notice says which
// file was kept. A change whose state file is unreadable is settled by its
// files: all at one side, that side; on both sides, rolled forward.
RecoveryReport Recover(const FolderLock& lock, const JournalOptions& options = {});

// "change 12 (rename Haruto → Харуто)": how notices name a change.
std::string ChangeNameForUser(std::uint64_t sequence, const std::string& caption);

}  // namespace orvane
