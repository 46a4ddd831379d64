/*
 * Converts between bytes and readable hex text for tests. Hex walks the text with one index, which
 * each branch moves past what it consumed; ToHex writes the plain spaced form that Hex reads back.
 */
#pragma once

#include "base/Bytes.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::test {

// "00 41 ff" -> {0x00, 0x41, 0xFF}. Text in single quotes is taken as its
// bytes: "03 00 'b02.scr' ff 00".
inline Bytes Hex(std::string_view text)
{
    Bytes bytes;
    std::size_t at = 0;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("not a hex digit");
    };
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ') {
            ++at;
        } else if (c == '\'') {
            // Quoted text is copied as it stands, spaces included, and `at` then lands just past
            // the closing quote.
            const std::size_t end = text.find('\'', at + 1);
            for (std::size_t i = at + 1; i < end; ++i) bytes.push_back(static_cast<std::uint8_t>(text[i]));
            at = end + 1;
        } else {
            // The first digit is the high half: "41" gives 4 * 16 + 1 = 0x41.
            bytes.push_back(static_cast<std::uint8_t>(nibble(c) * 16 + nibble(text[at + 1])));
            at += 2;
        }
    }
    return bytes;
}

inline std::string ToHex(ByteView bytes)
{
    std::string text;
    for (std::uint8_t byte : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x", byte);
        // Separates the pairs without leaving a space at either end.
        if (!text.empty()) text += ' ';
        text += two;
    }
    return text;
}

}  // namespace orvane::test
