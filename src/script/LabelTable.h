#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace orvane {

// The addresses of the address tables named so far in one walk by 0x13
// instructions. Only membership counts: the walk asks, for every
// instruction, whether it stands at one of these addresses. The table grows
// with the script instead of stopping at a fixed count, so a script with many
// tables is still read as it is written; a hash set takes over from the plain
// list once it is long enough for the scan to cost.
class LabelTable {
public:
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }

    void Add(std::uint32_t address)
    {
        if (Contains(address)) return;
        list_.push_back(address);
        if (!set_.empty()) {
            set_.insert(address);
        } else if (list_.size() > kListLimit) {
            set_.insert(list_.begin(), list_.end());
        }
    }

    bool Contains(std::uint32_t address) const
    {
        if (!set_.empty()) return set_.count(address) != 0;
        return std::find(list_.begin(), list_.end(), address) != list_.end();
    }

private:
    static constexpr std::size_t kListLimit = 32;
    std::vector<std::uint32_t> list_;
    std::unordered_set<std::uint32_t> set_;
};

}  // namespace orvane
