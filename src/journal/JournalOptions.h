#pragma once

#include "journal/DurableSync.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace orvane {

// How much history the journal keeps: at most `changes` changes, and at
// most `bytes` in their kept copies (each file version counted once, however
// many changes share it). The oldest changes go first; the newest change is
// kept whatever its size.
struct JournalLimits {
    std::size_t changes = 100;
    std::uint64_t bytes = std::uint64_t{1} << 30;
};

// The points of a change's commit (and of an undo, redo or roll-forward) at
// which a test may stop the process to see that recovery copes.
enum class JournalStep {
    FileStaged,  // index: a file's new version is staged and kept
    ManifestWritten,
    Synced,        // everything needed to finish or undo is on the disk
    FileReplaced,  // index: a file was renamed into place (or removed)
    FolderSynced,
    Finished,  // the state is written
};

struct JournalOptions {
    SyncMethod sync = SyncMethod::FileSystem;
    JournalLimits limits;
    // Called at every step, for tests; empty in the tool.
    std::function<void(JournalStep step, std::size_t index)> onStep;

    void Step(JournalStep step, std::size_t index = 0) const
    {
        if (onStep) onStep(step, index);
    }
};

}  // namespace orvane
