#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

// The translation memory's inverted index: for each pair of characters, the
// keys (distinct originals) that hold it, in the order they came. A game and
// its memory files hold hundreds of thousands of distinct pairs, most of them
// in one original only (a name, a rare kanji), so the table is open
// addressing over flat arrays and a list's first key is kept in place: a pair
// seen once costs no allocation of its own.
class PairPostings {
public:
    void Add(std::uint64_t pair, std::uint32_t key);

    // Calls visit(key) for every key that holds `pair`.
    template <typename Visit>
    void ForEach(std::uint64_t pair, Visit&& visit) const
    {
        if (slots_.empty()) return;
        const std::size_t slot = Find(pair);
        if (slots_[slot] != pair) return;
        const List& list = lists_[slot];
        visit(list.first);
        for (const std::uint32_t key : list.rest) visit(key);
    }

    void clear();

private:
    struct List {
        std::uint32_t first = 0;
        std::vector<std::uint32_t> rest;
    };
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};  // no pair of code points has all bits set

    // The slot of `pair`, or the free slot where it would go.
    std::size_t Find(std::uint64_t pair) const;
    void Grow();

    std::vector<std::uint64_t> slots_;  // the pair in each slot, kFree when none
    std::vector<List> lists_;           // the keys of the pair in the same slot
    std::size_t used_ = 0;
};

}  // namespace orvane
