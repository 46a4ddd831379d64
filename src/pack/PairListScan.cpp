// The production window scan: the same result as the reference scan, found by
// visiting only the candidates that share the current leading byte pair.
#include "pack/WindowScan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace orvane {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kPairCount = 65536;
// Candidates 2 and 3 bytes back can grow to one byte only: they neither give
// a match nor end the scan early, since they are the last ones tried.
constexpr std::size_t kNearestCandidate = 4;

std::uint32_t PairAt(ByteView script, std::size_t index)
{
    return static_cast<std::uint32_t>(script[index]) << 8 | script[index + 1];
}

}  // namespace

PairListScan::PairListScan(ByteView script)
    : script_(script), nextWithPair_(script.size(), kNone), oldestWithPair_(kPairCount, kNone)
{
    // Walking backwards, oldestWithPair_ ends holding each pair's first position.
    for (std::size_t i = script.size() >= 2 ? script.size() - 1 : 0; i-- > 0;) {
        std::uint32_t& first = oldestWithPair_[PairAt(script, i)];
        nextWithPair_[i] = first;
        first = static_cast<std::uint32_t>(i);
    }
}

std::uint32_t PairListScan::CommonLength(std::size_t from, std::size_t pos, std::size_t limit) const
{
    std::size_t length = kMinMatch;  // the pair is known to match
    // Eight bytes at a time while they lie inside the script.
    while (length + 8 <= limit) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, script_.data() + from + length, 8);
        std::memcpy(&b, script_.data() + pos + length, 8);
        if (const std::uint64_t differ = a ^ b) {
            const int firstDiffering = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                                  : std::countl_zero(differ);
            return static_cast<std::uint32_t>(length + firstDiffering / 8);
        }
        length += 8;
    }
    while (length < limit && script_[from + length] == script_[pos + length]) ++length;
    return static_cast<std::uint32_t>(length);
}

bool PairListScan::TryCandidate(std::size_t from, std::size_t pos, Match& best) const
{
    // The candidate may grow while 2m < d: to floor(d / 2) bytes, and not past
    // the end of the script. Reaching that limit ends the whole scan.
    const std::size_t limit = std::min((pos - from) / 2, script_.size() - pos);
    const std::uint32_t start = RingPositionOf(from);
    if (start == 0 || limit <= best.length) {
        // It cannot become the best; it matters only if it reaches its limit.
        return CommonLength(from, pos, limit) == limit;
    }
    // A quick look at the byte that a longer match needs.
    if (script_[from + best.length] != script_[pos + best.length]) return false;
    const std::uint32_t length = CommonLength(from, pos, std::min<std::size_t>(limit, kMaxMatch));
    if (length > best.length) best = {length, start};
    return length == kMaxMatch || length == limit;
}

void PairListScan::Search(std::size_t pos, Match& best)
{
    if (best.length >= kMaxMatch || pos + kMinMatch > script_.size()) return;
    std::uint32_t& oldest = oldestWithPair_[PairAt(script_, pos)];
    const std::size_t windowStart = pos - kRingSize;
    while (oldest < windowStart) oldest = nextWithPair_[oldest];
    for (std::size_t from = oldest; from + kNearestCandidate <= pos; from = nextWithPair_[from]) {
        if (TryCandidate(from, pos, best)) return;
    }
}

}  // namespace orvane
