#pragma once

#include "text/RunStatus.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The one search over runs, used by the GUI's filter and by `find`.
//
// A pattern matches a run when the run's readable text or its original's
// readable text contains it, with Latin (also full-width) and Cyrillic letters
// compared without regard to case and ё taken for е. A pattern of hex digits only, with or
// without "0x" ("0x1a2b", "1A2B"), also matches the run at exactly that
// address. A pattern that reads both ways ("face", "add", "0x10") matches
// either way: the runs that contain it and the run at that address. The empty
// pattern matches every run.

// Folds UTF-8 for the search: A-Z to a-z, Ａ-Ｚ to ａ-ｚ, the Cyrillic capitals
// (U+0400-U+042F) to their small letters, and ё to е. Everything else stays as
// it is, and the length in bytes never changes.
std::string FoldForSearch(std::string_view utf8);

// A run as the search sees it, folded once when the runs are loaded, so that
// every keystroke only folds the pattern.
struct SearchableRun {
    std::uint32_t address = 0;
    RunStatus status = RunStatus::Neutral;
    std::string foldedText;      // of the readable text
    std::string foldedOriginal;  // of the original's readable text; empty without an original
};

SearchableRun MakeSearchableRun(std::uint32_t address, RunStatus status, std::string_view readableText,
                                std::string_view originalReadableText);

// "1a2b", "0x1A2B" -> 0x1a2b; nothing for anything else, for "0x" alone and
// for a value past 32 bits.
std::optional<std::uint32_t> AddressOfPattern(std::string_view pattern);

class RunMatcher {
public:
    // `status`, when given, keeps only the runs with that status.
    explicit RunMatcher(std::string_view pattern, std::optional<RunStatus> status = std::nullopt);

    bool Matches(const SearchableRun& run) const;

private:
    std::string foldedPattern_;
    std::optional<std::uint32_t> address_;
    std::optional<RunStatus> status_;
};

// The positions of the matching runs, in order.
std::vector<std::size_t> MatchingRuns(std::span<const SearchableRun> runs, const RunMatcher& matcher);

}  // namespace orvane
