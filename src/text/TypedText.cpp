/*
 * Turns typed UTF-8 into stored bytes one character at a time, and maps single Windows-1251 bytes
 * to characters and back. ASCII is copied, Russian letters are computed, and other characters go
 * through the converters in a fixed order until one has a code. The first character that is
 * malformed or has no code ends the encoding with an exception, so no partial result is returned.
 */
#include "text/TypedText.h"

#include "base/Errors.h"
#include "base/TextConverter.h"
#include "base/Utf8.h"

#include <array>
#include <optional>

namespace orvane {

namespace {

// The Windows-1251 byte of a Russian letter in UTF-8 (А..я, Ё, ё), 0 for any
// other character: the converter would give the same, at far greater cost.
std::uint8_t RussianLetterByte(std::string_view character)
{
    if (character.size() != 2) return 0;
    // Joins the payload bits of the two bytes: "я" is D1 8F, which gives 0x440 | 0x0F = 0x44F and
    // so the byte 0xFF. The bytes are masked without being checked, so the caller must have
    // validated them.
    const unsigned point = (static_cast<unsigned char>(character[0]) & 0x1Fu) << 6 |
                           (static_cast<unsigned char>(character[1]) & 0x3Fu);
    if (point >= 0x410 && point <= 0x44F) return static_cast<std::uint8_t>(0xC0 + (point - 0x410));
    if (point == 0x401) return 0xA8;
    if (point == 0x451) return 0xB8;
    return 0;
}

// Windows-1251 from 0x80 to 0xBF; 0x98 is no character.
constexpr std::array<char16_t, 64> kWindows1251High = {
    u'Ђ',      u'Ѓ', u'‚', u'ѓ', u'„', u'…', u'†', u'‡', u'€', u'‰', u'Љ', u'‹', u'Њ', u'Ќ',      u'Ћ', u'Џ',
    u'ђ',      u'‘', u'’', u'“', u'”', u'•', u'–', u'—', 0,    u'™', u'љ', u'›', u'њ', u'ќ',      u'ћ', u'џ',
    u'\u00A0', u'Ў', u'ў', u'Ј', u'¤', u'Ґ', u'¦', u'§', u'Ё', u'©', u'Є', u'«', u'¬', u'\u00AD', u'®', u'Ї',
    u'°',      u'±', u'І', u'і', u'ґ', u'µ', u'¶', u'·', u'ё', u'№', u'є', u'»', u'ј', u'Ѕ',      u'ѕ', u'ї',
};

}  // namespace

char32_t Windows1251Character(std::uint8_t byte)
{
    if (byte < 0x20 || byte == 0x7F) return 0;
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return U'А' + (byte - 0xC0);
    return kWindows1251High[byte - 0x80];
}

std::optional<std::uint8_t> Windows1251Byte(char32_t character)
{
    // Control characters and 0x7F come back as their own byte, although Windows1251Character gives
    // 0 for those bytes.
    if (character < 0x80) return static_cast<std::uint8_t>(character);
    if (character >= U'А' && character <= U'я') return static_cast<std::uint8_t>(0xC0 + (character - U'А'));
    if (character < 0xA0 || character > 0x2122) return std::nullopt;  // beyond the table's characters
    for (std::size_t i = 0; i < kWindows1251High.size(); ++i) {
        if (kWindows1251High[i] != 0 && kWindows1251High[i] == character) return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

Bytes EncodeTypedText(std::string_view utf8, const std::string& source)
{
    return TypedTextEncoder().Encode(utf8, source);
}

TypedTextEncoder::TypedTextEncoder()
    : toWindows1251_("CP1251", "UTF-8"),
      toShiftJis_("SHIFT_JIS", "UTF-8"),
      toCodePage932_("CP932", "UTF-8"),
      checkUtf8_("UTF-32LE", "UTF-8")
{
}

Bytes TypedTextEncoder::Encode(std::string_view utf8, const std::string& source)
{
    Bytes stored;
    for (std::size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            stored.push_back(lead);
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(lead);
        const std::string_view character = utf8.substr(at, length);
        // At the end of the text substr clips a cut-off sequence, which the size comparison
        // catches. The conversion is run only to see whether it succeeds, and it has to come
        // before RussianLetterByte.
        if (length == 0 || character.size() != length || !checkUtf8_.Convert(character)) {
            throw InputError(source, "the text is not valid UTF-8 at byte " + std::to_string(at + 1));
        }
        if (const std::uint8_t letter = RussianLetterByte(character); letter != 0) {
            stored.push_back(letter);
            at += length;
            continue;
        }
        // The order decides the stored form: Russian letters and "—" have codes in Shift-JIS too,
        // but must take their single Windows-1251 byte ("—" is 0x97). A kanji such as "日" fails
        // here and becomes the pair 93 FA.
        std::optional<std::string> code = toWindows1251_.Convert(character);
        if (!code) code = toShiftJis_.Convert(character);
        if (!code) code = toCodePage932_.Convert(character);
        if (!code) {
            throw InputError(source,
                             "the character '" + std::string(character) + "' has no code in Windows-1251 or Shift-JIS");
        }
        stored.insert(stored.end(), code->begin(), code->end());
        at += length;
    }
    return stored;
}

}  // namespace orvane
