/*
 * Fills tables for both directions by feeding the converter each single byte, then pairs whose
 * first byte did not read alone. The single-byte pass has to come first, because its results
 * choose the lead bytes to try. Both passes also record the reverse mapping, so later look-ups
 * only index the tables.
 */
#include "render/CodePage932.h"

#include "base/TextConverter.h"

#include <string>

namespace orvane {

namespace {

// The one character the converter makes of `bytes`, or kNoCharacter.
char32_t ReadAsOneCharacter(TextConverter& toUtf32, std::string_view bytes)
{
    const std::optional<std::string> text = toUtf32.Convert(bytes);
    // UTF-32LE takes four bytes per character, so any other size means none or several.
    if (!text || text->size() != 4) return CodePage932::kNoCharacter;
    const auto byte = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>((*text)[i])); };
    const char32_t point = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    // Keeps every result within 0xFFFF, so the narrowing to char16_t and the index into codeOf_
    // lose nothing.
    return point < CodePage932::kNoCharacter ? point : CodePage932::kNoCharacter;
}

}  // namespace

CodePage932::CodePage932() : double_(128 * 256, static_cast<char16_t>(kNoCharacter)), codeOf_(0x10000, kNoCode)
{
    TextConverter toUtf32("UTF-32LE", "CP932");
    // Codes are visited from the lowest up, so that a character with two
    // codes (the NEC and IBM rows repeat some) keeps its lowest.
    auto remember = [this](char32_t point, unsigned code) {
        if (point != kNoCharacter && codeOf_[point] == kNoCode) codeOf_[point] = static_cast<std::uint16_t>(code);
    };
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char single[1] = {static_cast<char>(byte)};
        single_[byte] = ReadAsOneCharacter(toUtf32, std::string_view(single, 1));
        remember(single_[byte], byte);
    }
    for (unsigned lead = 0x80; lead < 256; ++lead) {
        if (single_[lead] != kNoCharacter) continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char32_t point = ReadAsOneCharacter(toUtf32, std::string_view(pair, 2));
            if (point == kNoCharacter) continue;
            // Code 0x8440, for example, lands at 4 * 256 + 0x40 = 1088.
            double_[(lead - 0x80) * 256 + trail] = static_cast<char16_t>(point);
            lead_[lead] = true;
            remember(point, lead << 8 | trail);
        }
    }
}

std::optional<std::uint16_t> CodePage932::CodeOf(char32_t character) const
{
    // The size test must come first: it keeps characters from 0x10000 up from indexing past the
    // table.
    if (character >= codeOf_.size() || codeOf_[character] == kNoCode) return std::nullopt;
    return codeOf_[character];
}

const CodePage932& GetCodePage932()
{
    static const CodePage932 table;
    return table;
}

}  // namespace orvane
