#pragma once

#include "base/Bytes.h"

#include <cstdint>

namespace orvane {

// A run is cut into 2-byte units from its first byte, speaker tag included,
// so the text after the tag keeps the run's units: after a tag of odd length
// (only a hand-typed ASCII tag can have one) the text's first byte is the
// second byte of a unit led by the tag's last byte.
struct TextUnit {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    bool firstInText = true;  // false for the unit led by the last byte of an odd tag
    bool hasSecond = true;    // false for a last unit of one byte
    bool lastOfText = false;  // the unit that holds the text's last byte
};

// Calls `visit(const TextUnit&)` for every unit of the run that holds a byte
// of `text`, in order.
template <typename Visit>
void ForEachTextUnit(ByteView tag, ByteView text, Visit&& visit)
{
    std::size_t at = 0;
    if (tag.size() % 2 == 1 && !text.empty()) {
        visit(TextUnit{tag.back(), text[0], false, true, text.size() == 1});
        at = 1;
    }
    for (; at < text.size(); at += 2) {
        const bool hasSecond = at + 1 < text.size();
        visit(TextUnit{text[at], hasSecond ? text[at + 1] : std::uint8_t{0}, true, hasSecond, at + 2 >= text.size()});
    }
}

}  // namespace orvane
