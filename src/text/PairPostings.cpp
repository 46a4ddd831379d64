/*
 * A hash table with linear probing: a pair's slot number also places its keys in lists_. Add grows
 * the table before it searches, which keeps the free slots that Find needs to stop.
 */
#include "text/PairPostings.h"

#include <utility>

namespace orvane {

namespace {

// SplitMix64's finaliser: pairs of neighbouring code points spread over the table.
std::uint64_t Mixed(std::uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

}  // namespace

// The table must not be empty, and its size must be a power of two for the mask to work; Grow
// starts at 1024 and doubles.
std::size_t PairPostings::Find(std::uint64_t pair) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(Mixed(pair)) & mask;
    while (slots_[slot] != pair && slots_[slot] != kFree) slot = (slot + 1) & mask;
    return slot;
}

void PairPostings::Grow()
{
    std::vector<std::uint64_t> slots = std::move(slots_);
    std::vector<List> lists = std::move(lists_);
    const std::size_t size = slots.empty() ? 1024 : 2 * slots.size();
    slots_.assign(size, kFree);
    lists_.clear();
    lists_.resize(size);
    for (std::size_t at = 0; at < slots.size(); ++at) {
        if (slots[at] == kFree) continue;
        // Slots depend on the table's size, so each pair is searched anew; its keys move along and
        // used_ stays the same.
        const std::size_t slot = Find(slots[at]);
        slots_[slot] = slots[at];
        lists_[slot] = std::move(lists[at]);
    }
}

void PairPostings::Add(std::uint64_t pair, std::uint32_t key)
{
    // At most half full, so that a search ends soon at a free slot.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const std::size_t slot = Find(pair);
    if (slots_[slot] == kFree) {
        slots_[slot] = pair;
        lists_[slot].first = key;
        ++used_;
        return;
    }
    // Keys are not compared, so one added twice for a pair is visited twice.
    lists_[slot].rest.push_back(key);
}

void PairPostings::clear()
{
    slots_.clear();
    lists_.clear();
    used_ = 0;
}

}  // namespace orvane
