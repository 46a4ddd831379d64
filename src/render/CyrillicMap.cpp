#include "render/CyrillicMap.h"

namespace orvane {

namespace {

constexpr ShiftJisPair Code(unsigned code)
{
    return {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)};
}

constexpr CyrillicMap BuildCyrillicMap()
{
    CyrillicMap map{};
    // Upper case: А..Я are 0x8440..0x8460 with Ё at 0x8446 between Е and Ж.
    for (unsigned letter = 0; letter < 32; ++letter) {
        map[0xC0 + letter] = Code(0x8440 + letter + (letter >= 6 ? 1 : 0));
    }
    map[0xA8] = Code(0x8446);
    // Lower case: а..я are 0x8470..0x8491 with ё at 0x8476; 0x847F is not a
    // character, so the letters from о on stand one further up.
    for (unsigned letter = 0; letter < 32; ++letter) {
        unsigned code = 0x8470 + letter + (letter >= 6 ? 1 : 0);
        if (code >= 0x847F) ++code;
        map[0xE0 + letter] = Code(code);
    }
    map[0xB8] = Code(0x8476);
    return map;
}

constexpr CyrillicMap kCyrillicMap = BuildCyrillicMap();

}  // namespace

const CyrillicMap& GetCyrillicMap()
{
    return kCyrillicMap;
}

}  // namespace orvane
