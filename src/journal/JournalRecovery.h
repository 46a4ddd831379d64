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
    std::vector<std::string> removedStagingFiles;  // names in the folder
    std::vector<std::string> problems;             // changes that could not be settled, left as they are

    bool NothingFound() const;
};

// Settles whatever a killed or failed run left in the locked folder, so
// that it is exactly as before or exactly as after each change (see
// Transaction.h), and removes the staging files of our own that were left
// in it (".<name>.orvane-XXXXXX"). Run it under the lock before a command
// changes anything, and at start-up; with nothing to do it reads only the
// journal's listing. A crash during Recover is recovered by running it again.
RecoveryReport Recover(const FolderLock& lock, const JournalOptions& options = {});

}  // namespace orvane
