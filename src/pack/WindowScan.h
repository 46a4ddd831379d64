#pragma once

#include "base/Bytes.h"
#include "pack/Lzss.h"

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

// The production scan, equal in output to ReferenceScan on every input. Only a
// candidate whose first two bytes match the current ones can become a match
// of two bytes or more or reach its limit (every candidate at least 4 bytes
// back may grow to 2, and nearer ones are the last ones tried and cannot
// grow past 1), so the scan visits just those: the positions of each leading
// byte pair are linked oldest first, and a cursor per pair skips those that
// have left the window.
class PairListScan {
public:
    explicit PairListScan(ByteView script);
    void Stored(std::size_t, std::size_t) {}
    void Search(std::size_t pos, Match& best);

private:
    // Whether the candidate at `from` ends the scan, updating `best`.
    bool TryCandidate(std::size_t from, std::size_t pos, Match& best) const;
    std::uint32_t CommonLength(std::size_t from, std::size_t pos, std::size_t limit) const;

    ByteView script_;
    std::vector<std::uint32_t> nextWithPair_;  // per position: next one with the same pair
    std::vector<std::uint32_t> oldestWithPair_;  // per pair: first position not known to be out of the window
};

}  // namespace orvane
