/*
 * Decodes and encodes UTF-8 one code point at a time. DecodeUtf8At makes all the validity checks;
 * the functions that walk a text advance by the length it reports, which is at least 1 even for a
 * bad byte, so the walks end. AppendUtf8 goes the other way and checks nothing.
 */
#include "base/Utf8.h"

namespace orvane {

// 0xC0 and 0xC1 could begin only overlong forms, 0xF5 and above only values past U+10FFFF, and
// 0x80 to 0xBF only continue a sequence.
std::size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The smallest code point each length may carry; anything lower is overlong.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

// The caller must keep `at` below text.size(), since the lead byte is read unchecked.
Utf8Character DecodeUtf8At(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    length = Utf8SequenceLength(lead);
    bool valid = length != 0 && at + length <= text.size();
    // The mask drops the length bits of the lead byte. For E3 81 82 it is 0x7F >> 3 = 0x0F,
    // leaving 3; the loop then makes 0xC1 and finally 0x3042.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; valid && i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        valid = IsContinuation(next);
        point = point << 6 | (next & 0x3F);
    }
    valid = valid && point >= kSmallest[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    if (valid) return {point, at, true};
    // Only the lead byte is given up, so what follows is decoded afresh: E3 41 reads as a bad byte
    // and then 'A'.
    length = 1;
    return {lead, at, false};
}

std::vector<Utf8Character> SplitUtf8(std::string_view text)
{
    std::vector<Utf8Character> characters;
    // A character takes at least one byte, so the vector never has to grow.
    characters.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        characters.push_back(DecodeUtf8At(text, at, length));
        at += length;
    }
    return characters;
}

char32_t NextCodePoint(std::string_view text, std::size_t& at)
{
    std::size_t length = 0;
    const Utf8Character character = DecodeUtf8At(text, at, length);
    at += length;
    return character.valid ? character.point : kReplacementCharacter;
}

std::size_t CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) NextCodePoint(text, at);
    return count;
}

// One append for the whole sequence: the readings append a character at a time.
void AppendUtf8(std::string& text, char32_t point)
{
    if (point < 0x80) {
        text += static_cast<char>(point);
        return;
    }
    char bytes[4];
    std::size_t length = 0;
    if (point < 0x800) {
        bytes[length++] = static_cast<char>(0xC0 | point >> 6);
    } else if (point < 0x10000) {
        bytes[length++] = static_cast<char>(0xE0 | point >> 12);
        bytes[length++] = static_cast<char>(0x80 | (point >> 6 & 0x3F));
    } else {
        bytes[length++] = static_cast<char>(0xF0 | point >> 18);
        bytes[length++] = static_cast<char>(0x80 | (point >> 12 & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (point >> 6 & 0x3F));
    }
    // The lowest six bits close every longer form: U+3042 has put E3 81 by now and ends with 82.
    bytes[length++] = static_cast<char>(0x80 | (point & 0x3F));
    text.append(bytes, length);
}

std::string Utf8Of(char32_t point)
{
    std::string text;
    AppendUtf8(text, point);
    return text;
}

}  // namespace orvane
