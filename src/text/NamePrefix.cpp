/*
 * Measures, reads and builds the speaker tag in front of a phrase, working on raw bytes.
 * NamePrefixLength picks the form by the first bytes, and FindNamePrefix copies that many.
 * BuildNamePrefix writes the ASCII form, from which NameOfPrefix cuts the name by fixed offsets.
 */
#include "text/NamePrefix.h"

#include "text/RunText.h"

#include <algorithm>

namespace orvane {

namespace {
constexpr std::uint8_t kSquareBracket = '[';
constexpr std::uint8_t kColon = ':';
constexpr std::uint8_t kFullWidthLead = 0x81;
constexpr std::uint8_t kFullWidthBracket = 0x6D;
constexpr std::uint8_t kFullWidthColon = 0x46;

std::size_t AsciiTagLength(ByteView phrase)
{
    const auto colon = std::find(phrase.begin(), phrase.end(), kColon);
    if (colon == phrase.end()) return 0;
    // In "[ Bob ] : " the colon is at index 8, so the tag is 10 bytes long.
    return std::min(static_cast<std::size_t>(colon - phrase.begin()) + 2, phrase.size());
}

std::size_t FullWidthTagLength(ByteView phrase)
{
    for (std::size_t at = 0; at + 1 < phrase.size(); ++at) {
        if (phrase[at] == kFullWidthLead && phrase[at + 1] == kFullWidthColon) return at + 2;
    }
    return 0;
}
}  // namespace

std::size_t NamePrefixLength(ByteView phrase)
{
    if (!phrase.empty() && phrase[0] == kSquareBracket) return AsciiTagLength(phrase);
    if (phrase.size() >= 2 && phrase[0] == kFullWidthLead && phrase[1] == kFullWidthBracket)
        return FullWidthTagLength(phrase);
    return 0;
}

Bytes FindNamePrefix(ByteView phrase)
{
    const ByteView prefix = phrase.first(NamePrefixLength(phrase));
    return Bytes(prefix.begin(), prefix.end());
}

Bytes NameOfPrefix(ByteView prefix)
{
    // Cutting 2 and 4 bytes leaves no name in 6 or fewer. A filler blank stays in the result: "[
    // Bob ] : " gives "Bob ".
    if (prefix.size() <= 6) return {};
    return Bytes(prefix.begin() + 2, prefix.end() - 4);
}

Bytes BuildNamePrefix(ByteView name)
{
    Bytes prefix = ToBytes("[ ");
    const Bytes shifted = ApplyLeadByteRule(name);
    prefix.insert(prefix.end(), shifted.begin(), shifted.end());
    // Parity is taken after the lead-byte rule, on the bytes really written: an odd count gets 5
    // more, an even one 4.
    const std::string_view close = prefix.size() % 2 != 0 ? " ] : " : "] : ";
    prefix.insert(prefix.end(), close.begin(), close.end());
    return prefix;
}

}  // namespace orvane
