/*
 * Prepares run text for storage and for display: it keeps 0xFF out of the first byte of a unit,
 * joins tag and edited text, pads to whole units and spaces out byte pairs.
 */
#include "text/RunText.h"

#include <algorithm>

namespace orvane {

namespace {
constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kEndOfRun = 0xFF;
}  // namespace

Bytes ApplyLeadByteRule(ByteView text)
{
    Bytes result;
    result.reserve(text.size() + text.size() / 2 + 1);
    for (std::uint8_t byte : text) {
        // Parity is taken from the output, because each added blank shifts what follows: FF FF
        // becomes 20 FF 20 FF. Applying the rule again changes nothing.
        if (byte == kEndOfRun && result.size() % 2 == 0) result.push_back(kBlank);
        result.push_back(byte);
    }
    return result;
}

Bytes ComposePhrase(ByteView namePrefix, ByteView editText)
{
    Bytes joined(namePrefix.begin(), namePrefix.end());
    joined.insert(joined.end(), editText.begin(), editText.end());
    // Applied after joining, since the tag's length decides which edited bytes come first in a
    // unit.
    return ApplyLeadByteRule(joined);
}

void PadToWholeUnits(Bytes& text)
{
    if (text.size() % 2 != 0) text.push_back(kBlank);
}

Bytes BytePairPreview(ByteView text)
{
    Bytes preview;
    preview.reserve(text.size() + text.size() / 2);
    for (std::size_t at = 0; at < text.size(); ++at) {
        preview.push_back(text[at]);
        // "abcde" becomes "ab cd e", and an even length ends with a blank.
        if (at % 2 == 1) preview.push_back(kBlank);
    }
    return preview;
}

bool HoldsLineBreakOrEndOfText(ByteView text)
{
    // Shift-JIS second bytes start at 0x40, so a match is never half of a character.
    return std::any_of(text.begin(), text.end(),
                       [](std::uint8_t byte) { return byte == 0x0D || byte == 0x0A || byte == 0x1A; });
}

}  // namespace orvane
