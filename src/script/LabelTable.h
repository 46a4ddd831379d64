#pragma once

#include <cstdint>
#include <vector>

namespace orvane {

// The addresses of the address tables named so far in one walk by 0x13
// instructions. Only membership counts: for every instruction the walk asks
// whether it stands at one of these addresses. The table grows with the
// script instead of stopping at a fixed count, so a script with many tables is
// still read as it is written. It is a bit per script byte, made on the first
// entry, so the question costs the same however many tables there are; an
// address at or past the script's end can never be asked for and is not kept.
class LabelTable {
public:
    explicit LabelTable(std::size_t scriptSize) : scriptSize_(scriptSize) {}

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    void Add(std::uint32_t address)
    {
        if (address >= scriptSize_) return;
        if (bits_.empty()) bits_.assign((scriptSize_ + 63) / 64, 0);
        std::uint64_t& word = bits_[address / 64];
        const std::uint64_t bit = std::uint64_t{1} << (address % 64);
        if ((word & bit) == 0) ++count_;
        word |= bit;
    }

    bool Contains(std::uint32_t address) const
    {
        return address < scriptSize_ && !bits_.empty() && (bits_[address / 64] >> (address % 64) & 1) != 0;
    }

private:
    std::size_t scriptSize_;
    std::size_t count_ = 0;
    std::vector<std::uint64_t> bits_;
};

}  // namespace orvane
