#pragma once

#include "render/CyrillicMap.h"

#include <cstdint>

namespace orvane {

// How the page (and the game) shows one 2-byte text unit. A unit whose first
// byte is a Windows-1251 letter (the Cyrillic set) is shown as two Cyrillic
// characters: each byte becomes the Shift-JIS code of its letter, and a
// second byte outside the set becomes two zero bytes, which show nothing (a
// letter followed by a blank or comma in one unit shows the letter alone).
// Any other unit is copied as it stands and read as code page 932, together
// with the units around it.
//
// Writes the page bytes of the unit at `to` (room for 4) and returns the end.
inline std::uint8_t* WritePageUnit(std::uint8_t first, std::uint8_t second, std::uint8_t* to)
{
    if (!IsCyrillicByte(first)) {
        to[0] = first;
        to[1] = second;
        return to + 2;
    }
    const CyrillicMap& cyrillic = GetCyrillicMap();
    const ShiftJisPair a = cyrillic[first];
    const ShiftJisPair b = cyrillic[second];
    to[0] = a.high;
    to[1] = a.low;
    to[2] = b.high;
    to[3] = b.low;
    return to + 4;
}

}  // namespace orvane
