#pragma once

#include "base/Bytes.h"
#include "script/Rewrite.h"

#include <cstdint>
#include <optional>

namespace orvane {

// ReplaceEverywhere gives its result by a search from the start and a
// relocation walk for every run it replaces, so renaming a speaker who leads
// k lines of a script walks that script about 2k times. The same result can
// be had from one walk: every run that the loop would replace is already a
// matching run of the unchanged script, and every address the loop moves
// ends up moved once for each replaced run that stands before the address it
// holds. That holds as long as no replacement changes how the walk steps
// through the script, which is checked first:
//  - the new run text fills whole units, with no 0xFF first in a unit (in the
//    prefix case both prefixes have even lengths, so the rest of each run
//    keeps its units), and every run's size change is `delta` and `grow`;
//  - no address-table label points into the text of a replaced run (moved
//    with a shrinking run, it could come to name an instruction);
//  - no address wraps past 0 or 2^32 when it moves.
// Where a check fails, the literal loop gives the result.

// The one-walk replacement, or nothing (and the script untouched) when the
// checks above do not hold. Refuses as ReplaceEverywhere does, with the same
// text, before any byte changes.
std::optional<std::size_t> ReplaceEverywhereInOneWalk(Bytes& script, ByteView match, ByteView newText,
                                                      std::uint32_t delta, bool grow, MatchKind kind);

// ReplaceEverywhere's result, byte for byte, and its refusals: the one-walk
// replacement where it applies, the literal loop otherwise.
std::size_t ReplaceEverywhereFast(Bytes& script, ByteView match, ByteView newText, std::uint32_t delta, bool grow,
                                  MatchKind kind);

}  // namespace orvane
