#pragma once

#include "app/JournalOptions.h"

#include <cstdint>
#include <filesystem>

namespace orvane {

// The sequence number the next change of `journal` gets.
std::uint64_t NextSequence(const std::filesystem::path& journal);

// Drops the changes that were undone and numbered below `below`: a new
// change after an undo ends the chance to redo.
void DropUndoneChanges(const std::filesystem::path& journal, std::uint64_t below);

// The bytes the kept copies of the settled changes take, each inode once.
std::uint64_t JournalBytes(const std::filesystem::path& journal);

// Drops the oldest settled changes (done or undone) while there are more
// than `limits.changes` of them or their copies take more than
// `limits.bytes`. The newest change is always kept.
void TrimJournal(const std::filesystem::path& journal, const JournalLimits& limits);

}  // namespace orvane
