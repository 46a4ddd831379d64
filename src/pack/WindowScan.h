#pragma once

#include "base/Bytes.h"
#include "pack/Lzss.h"
#include "pack/PrefixChains.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

// The window scan of small mode. It runs only from script index 4096 on,
// when the ring holds the 4096 bytes before the current one. Scan index k
// counts ring bytes from the oldest, so ring byte k holds script byte
// pos - 4096 + k; the candidates are tried oldest first with a partial length
// m, and the scan goes on only while k + m < 4095 and pos + m < n. So ring
// byte 4095 (the previous byte) is never compared, and a candidate that
// begins d bytes back grows to at most floor(d / 2) bytes.
//
// A candidate replaces the best only when strictly longer, so the oldest wins
// among equals; a candidate whose first byte sits at ring position 0 (the end
// marker) is passed over however long it is. The whole scan ends, not just
// the candidate, when a candidate reaches its limit (k + m = 4095 or the end
// of the script), and when the best reaches 17 bytes.
//
// Both scans take the best of the run checks in `best` and leave the result
// there; they are told every coded byte through Stored, in script order.

inline constexpr std::size_t kWindowScanStart = kRingSize;

// The scan written out as a plain comparison over the ring, restarting after
// every failed candidate: about 4095 comparisons per position and more.
class ReferenceScan {
public:
    explicit ReferenceScan(ByteView script) : script_(script) {}
    void Stored(std::size_t index, std::size_t count);
    void Search(std::size_t pos, Match& best) const;

private:
    ByteView script_;
    std::array<std::uint8_t, kRingSize> ring_{};
    std::uint32_t write_ = 1;
};

// The production scan, equal in output to ReferenceScan on every input.
//
// Only a candidate whose first two bytes match the current ones can become a
// match of two bytes or more or reach its limit (every candidate at least 4
// bytes back may grow to 2, and nearer ones are the last ones tried and
// cannot grow past 1), so the scan visits just those, oldest first, along the
// chain of the current pair.
//
// Once the best is b bytes long, a candidate whose first b bytes differ from
// the current ones can neither beat it nor end the scan while that matters:
// it could end it only by reaching a limit of at most b, and every candidate
// after it has a limit no greater. So the walk moves on to the chain of the
// longest key (3, 5, 8 or 12 bytes) that the best's own candidate shares
// with the current bytes, which holds every candidate that still counts.
// Those longer chains are made only for a script whose walks turn out long;
// real scripts do as well without them.
class PrefixChainScan {
public:
    explicit PrefixChainScan(ByteView script);
    void Stored(std::size_t, std::size_t) {}
    void Search(std::size_t pos, Match& best);

private:
    enum class Outcome { kNoBetter, kBetter, kEndsScan };

    // Tries the candidate at `from`, updating `best`.
    Outcome TryCandidate(std::size_t from, std::size_t pos, Match& best) const;
    std::uint32_t CommonLength(std::size_t from, std::size_t pos, std::size_t limit) const;
    void CountVisits(std::size_t visits);

    ByteView script_;
    PrefixChains chains_;
    bool longerChainsMade_ = false;
    std::size_t searches_ = 0;  // searches since the last look at the walks
    std::size_t visits_ = 0;    // candidates visited in them
};

}  // namespace orvane
