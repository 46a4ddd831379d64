// The window scan as a plain comparison scan over the ring. It is the
// reference for the production scan and is kept step for step as the format's
// coder defines it; do not optimise it.
#include "pack/WindowScan.h"

namespace orvane {

void ReferenceScan::Stored(std::size_t index, std::size_t count)
{
    for (std::size_t i = index; i < index + count; ++i) {
        ring_[write_] = script_[i];
        write_ = (write_ + 1) & kRingMask;
    }
}

void ReferenceScan::Search(std::size_t pos, Match& best) const
{
    const std::size_t n = script_.size();
    const auto r = static_cast<std::uint32_t>(pos & kRingMask);  // ring position of the previous byte
    std::uint32_t k = 0;
    std::uint32_t m = 0;
    while (k + m < kRingSize - 1 && pos + m < n) {
        if (ring_[(r + 1 + k) & kRingMask] == script_[pos + m]) {
            ++m;
        } else {
            k -= m;  // restart at the byte after the failed candidate's first byte
            m = 0;
        }
        if (m > best.length) {
            const std::uint32_t start = (r + k + 2 - m) & kRingMask;
            if (start != 0) best = {m, start};
        }
        if (best.length == kMaxMatch) return;
        ++k;
    }
}

}  // namespace orvane
