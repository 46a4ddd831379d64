/*
 * Writes numbers and byte runs as strings of lowercase hexadecimal digits.
 */
#include "base/Hex.h"

namespace orvane {

std::string HexDigits(std::uint64_t value, int digits)
{
    std::string text(static_cast<std::size_t>(digits), '0');
    WriteHexDigits(text.data(), value, digits);
    return text;
}

std::string HexBytes(ByteView bytes)
{
    std::string text;
    // Three places per byte cover two digits and a blank; one place stays unused.
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xF];
    }
    return text;
}

}  // namespace orvane
