#include "exchange/EntryText.h"

#include <cstdint>
#include <cstdio>

namespace orvane {

namespace {

// The length of a UTF-8 sequence led by `lead`, or 0 for a byte that cannot
// lead one (a continuation byte, 0xC0, 0xC1, 0xF5 and above).
std::size_t SequenceLength(std::uint8_t lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point of the sequence at `at`, or nothing when it is not well formed.
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t at, std::size_t length)
{
    if (length == 0 || at + length > text.size()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    if (length == 1) return byte(0);
    char32_t code = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
}

bool XmlCannotHold(char32_t code)
{
    if (code < 0x20) return code != 0x09 && code != 0x0A && code != 0x0D;
    return code == 0xFFFE || code == 0xFFFF;
}

std::string CodeName(char32_t code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

}  // namespace

std::optional<std::string> ExchangeTextProblem(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[at]);
        if (byte >= 0x20 && byte < 0x80) {  // printable ASCII, most of every text
            ++at;
            continue;
        }
        const std::size_t length = SequenceLength(static_cast<std::uint8_t>(text[at]));
        const std::optional<char32_t> code = DecodeAt(text, at, length);
        if (!code) return "is not valid UTF-8 (byte " + std::to_string(at + 1) + ")";
        if (XmlCannotHold(*code)) return "holds the character " + CodeName(*code) + ", which XML cannot carry";
        at += length;
    }
    return std::nullopt;
}

}  // namespace orvane
