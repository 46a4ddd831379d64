#pragma once

#include "journal/JournalOptions.h"

#include <cstdint>
#include <filesystem>

namespace orvane {

// The sequence number the next change of `journal` gets.
std::uint64_t NextSequence(const std::filesystem::path& journal);

// The bytes the kept versions of the settled changes take. A version is a
// file's name with its size and hash; it is counted once, however many
// changes keep it (the new version of one change is the old version of the
// next change of that file, and both are links to one inode).
std::uint64_t JournalBytes(const std::filesystem::path& journal);

// What follows a commit of change `sequence`: the undone changes before it
// are dropped (a new change ends the chance to redo them), then the oldest
// settled changes while there are more than `limits.changes` of them or
// their versions take more than `limits.bytes`. The newest change is always
// kept, whatever its size.
void TrimAfterCommit(const std::filesystem::path& journal, std::uint64_t sequence, const JournalLimits& limits);

}  // namespace orvane
