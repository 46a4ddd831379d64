#pragma once

#include <array>
#include <cstdint>

namespace orvane {

// Translated text is stored in the scripts as Windows-1251 bytes. A page shows
// those letters as the Shift-JIS codes of the same Cyrillic letters (the
// Cyrillic row of JIS X 0208), so that a whole page reads as Shift-JIS. The
// Cyrillic set is 0xA8 (Ё), 0xB8 (ё) and 0xC0..0xFF (А..я); every other byte
// maps to two zero bytes.
struct ShiftJisPair {
    std::uint8_t high = 0;
    std::uint8_t low = 0;
};

using CyrillicMap = std::array<ShiftJisPair, 256>;

const CyrillicMap& GetCyrillicMap();

inline bool IsCyrillicByte(std::uint8_t byte)
{
    return byte == 0xA8 || byte == 0xB8 || byte >= 0xC0;
}

}  // namespace orvane
