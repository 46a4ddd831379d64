#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace orvane {

// Turns byte offsets into a text into line numbers (from 1; lines end at LF),
// each in logarithmic time, for readers that learn where things stand as
// offsets (pugixml) and must name lines in their refusals.
class LineIndex {
public:
    explicit LineIndex(std::string_view text)
    {
        for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
            lineFeeds_.push_back(at);
        }
    }

    // The line that holds the byte at `offset`.
    std::size_t LineAt(std::size_t offset) const
    {
        return static_cast<std::size_t>(std::lower_bound(lineFeeds_.begin(), lineFeeds_.end(), offset) -
                                        lineFeeds_.begin()) +
               1;
    }

private:
    std::vector<std::size_t> lineFeeds_;
};

}  // namespace orvane
