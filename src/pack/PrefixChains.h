#pragma once

#include "base/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace orvane {

// The positions of a script linked oldest first to the next position that
// starts with the same bytes: the chains along which the window scan visits
// its candidates. Level 0 links positions with the same first two bytes,
// the levels above those with the same first 3, 5, 8 and 12 bytes.
//
// The pair chains are exact: each pair of bytes has its own, with a cursor
// on its first position still in the window.
//
// The longer keys are hashed, so a chain may also hold a few positions whose
// bytes differ, which the scan tells apart by comparing. A longer chain is
// only ever entered from one of its members and followed within one window,
// so its link is just the distance to the next member, up to 4095 bytes.
// They are made only when the scan asks for them.
class PrefixChains {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    // The key length of each level.
    static constexpr std::array<unsigned, 5> kKeyLengths = {2, 3, 5, 8, 12};

    explicit PrefixChains(ByteView script);

    // Makes the chains above the pair chains.
    void AddLongerChains();

    // The highest level made whose key is at most `length` bytes long (0
    // below 3): its chains hold every position that matches that far.
    std::size_t LevelFor(std::uint32_t length) const
    {
        std::size_t level = 0;
        while (level + 1 < levelCount_ && kKeyLengths[level + 1] <= length) ++level;
        return level;
    }

    // Moves the window on to `windowStart`, which only ever moves forward and
    // stays before the script's last pair: every position before it leaves
    // the front of its pair chain. Positions leave in script order, so each
    // one leaving is the first of its chain then. Stepping over them in that
    // order reads the links one after the other; following a chain that was
    // long left alone instead would jump through the script, to memory long
    // gone from the cache.
    void MoveWindowTo(std::size_t windowStart)
    {
        std::uint32_t* const oldest = oldestWithPair_.data();
        const std::uint32_t* const next = nextWithPair_.data();
        std::size_t at = windowStart_;
        for (; at < windowStart; ++at) oldest[PairAt(at)] = next[at];
        windowStart_ = at;
    }

    // The oldest position in the window with the pair that starts at
    // `index`, or a later one, or kNone.
    std::uint32_t FirstWithPair(std::size_t index) const { return oldestWithPair_[PairAt(index)]; }

    // Per position, the next one in its pair chain, or kNone.
    const std::uint32_t* NextWithPair() const { return nextWithPair_.data(); }
    // Per position, the distance to the next one in its chain of `level`
    // (above 0), or 0 when that is 4096 or more bytes on, or none.
    const std::uint16_t* DistanceToNext(std::size_t level) const { return distanceOnLevel_[level - 1].data(); }

private:
    std::uint32_t PairAt(std::size_t index) const
    {
        return static_cast<std::uint32_t>(script_[index]) << 8 | script_[index + 1];
    }
    std::uint32_t GroupOf(std::size_t level, std::size_t index) const;
    void LinkPairs();
    void LinkLevel(std::size_t level);

    ByteView script_;
    unsigned groupBits_;
    std::size_t levelCount_ = 1;
    std::vector<std::uint32_t> nextWithPair_;                                         // per position
    std::vector<std::uint32_t> oldestWithPair_;                                       // per pair: the cursor
    std::size_t windowStart_ = 0;                                                     // where the cursors stand
    std::array<std::vector<std::uint16_t>, kKeyLengths.size() - 1> distanceOnLevel_;  // per level above 0 and position
};

}  // namespace orvane
