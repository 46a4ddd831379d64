// The production window scan: the same result as the reference scan, found by
// visiting only candidates that could still win, along chains of positions
// that share their first bytes with the current ones.
#include "pack/WindowScan.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace orvane {

namespace {

constexpr std::uint32_t kNone = PrefixChains::kNone;
// Candidates 2 and 3 bytes back can grow to one byte only: they neither give
// a match nor end the scan early, since they are the last ones tried.
constexpr std::size_t kNearestCandidate = 4;

// The longer chains are made once the walks take more than this many steps
// per search over a stretch of searches: real scripts take about ten, a
// script of very few distinct bytes hundreds.
constexpr std::size_t kBusyStepsPerSearch = 64;
constexpr std::size_t kSearchesPerCheck = 256;

// The member after `at` in a chain linked by distances, or kNone.
std::uint32_t NextBy(const std::uint16_t* distance, std::uint32_t at)
{
    return distance[at] == 0 ? kNone : at + distance[at];
}

}  // namespace

PrefixChainScan::PrefixChainScan(ByteView script) : script_(script), chains_(script) {}

std::uint32_t PrefixChainScan::CommonLength(std::size_t from, std::size_t pos, std::size_t limit) const
{
    std::size_t length = 0;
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

// Inlined into the walk, which mostly leaves it at the quick look.
[[gnu::always_inline]] inline PrefixChainScan::Outcome PrefixChainScan::TryCandidate(std::size_t from, std::size_t pos,
                                                                                     Match& best) const
{
    // The candidate may grow while 2m < d: to floor(d / 2) bytes, and not past
    // the end of the script. Reaching that limit ends the whole scan.
    const std::size_t limit = std::min((pos - from) / 2, script_.size() - pos);
    // Every candidate after this one is nearer, so its limit is no greater:
    // none can become the best, and ending the scan here changes nothing.
    if (limit <= best.length) return Outcome::kEndsScan;
    const std::uint32_t start = RingPositionOf(from);
    if (start == 0) {
        // It cannot become the best; it matters only if it reaches its limit.
        return CommonLength(from, pos, limit) == limit ? Outcome::kEndsScan : Outcome::kNoBetter;
    }
    // A quick look at the byte that a longer match needs first: it turns
    // most candidates of a real script away. In a script of few distinct
    // bytes it lets half of them through, and a miss costs more than it saves.
    if (!longerChainsMade_ && script_[from + best.length] != script_[pos + best.length]) return Outcome::kNoBetter;
    const std::uint32_t length = CommonLength(from, pos, std::min<std::size_t>(limit, kMaxMatch));
    if (length <= best.length) return Outcome::kNoBetter;
    best = {length, start};
    return length == kMaxMatch || length == limit ? Outcome::kEndsScan : Outcome::kBetter;
}

void PrefixChainScan::Search(std::size_t pos, Match& best)
{
    if (best.length >= kMaxMatch || pos + kMinMatch > script_.size()) return;
    const std::size_t nearest = pos - kNearestCandidate;
    chains_.MoveWindowTo(pos - kRingSize);
    std::uint32_t from = chains_.FirstWithPair(pos);
    // Along the pair chain until the best reaches the key of a longer chain.
    const std::uint32_t* const nextWithPair = chains_.NextWithPair();
    std::size_t visits = 0;
    for (; from <= nearest; from = nextWithPair[from]) {
        ++visits;
        const Outcome outcome = TryCandidate(from, pos, best);
        if (outcome == Outcome::kEndsScan) return CountVisits(visits);
        if (outcome == Outcome::kBetter && chains_.LevelFor(best.length) != 0) break;
    }
    CountVisits(visits);
    // Then along longer and longer chains, each entered at the candidate
    // that made the best: it shares its first `length` bytes with the
    // current ones, so it is on the chains of keys up to that length, which
    // hold every candidate that still counts.
    while (from <= nearest) {
        const std::size_t level = chains_.LevelFor(best.length);
        const std::uint16_t* const distance = chains_.DistanceToNext(level);
        for (from = NextBy(distance, from); from <= nearest; from = NextBy(distance, from)) {
            const Outcome outcome = TryCandidate(from, pos, best);
            if (outcome == Outcome::kEndsScan) return;
            if (outcome == Outcome::kBetter && chains_.LevelFor(best.length) != level) break;
        }
    }
}

void PrefixChainScan::CountVisits(std::size_t visits)
{
    if (longerChainsMade_) return;
    visits_ += visits;
    if (++searches_ < kSearchesPerCheck) return;
    if (visits_ > kBusyStepsPerSearch * kSearchesPerCheck) {
        chains_.AddLongerChains();
        longerChainsMade_ = true;
    }
    searches_ = 0;
    visits_ = 0;
}

}  // namespace orvane
