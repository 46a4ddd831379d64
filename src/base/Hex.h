#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// Hexadecimal as the tool writes it: addresses and hashes in lowercase digits
// of a fixed width, bytes as two digits each. Escapes that stand for a byte
// the reader cannot show ("\xE3", "%20") take uppercase digits.
inline constexpr std::string_view kHexDigits = "0123456789abcdef";
inline constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// The `digits` lowest hexadecimal digits of `value`, most significant first,
// written at `to` in lowercase; the caller has room for them.
template <typename Char>
constexpr void WriteHexDigits(Char* to, std::uint64_t value, int digits)
{
    for (int at = digits - 1; at >= 0; --at, value >>= 4) to[at] = static_cast<Char>(kHexDigits[value & 0xF]);
}

// "0001a2b3" for (0x1a2b3, 8).
std::string HexDigits(std::uint64_t value, int digits);

// An address as every listing shows it: eight lowercase digits.
inline std::string EightHexDigits(std::uint32_t address)
{
    return HexDigits(address, 8);
}

// "e3 81 82": each byte as two lowercase digits, a blank between them.
std::string HexBytes(ByteView bytes);

// The two uppercase digits of `byte` appended to `text`.
inline void AppendUpperHexByte(std::string& text, std::uint8_t byte)
{
    text += kUpperHexDigits[byte >> 4];
    text += kUpperHexDigits[byte & 0xF];
}

}  // namespace orvane
