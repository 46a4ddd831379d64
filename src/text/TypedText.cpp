/*
 * Encodes typed UTF-8 into stored bytes one character at a time, and throws InputError for the
 * first character that is malformed or has no code.
 */
#include "text/TypedText.h"

#include "base/Errors.h"
#include "base/TextConverter.h"
#include "base/Utf8.h"

#include <optional>

namespace orvane {

Bytes EncodeTypedText(std::string_view utf8, const std::string& source)
{
    // Sets up four converters for this one call; a caller with many texts can keep one
    // TypedTextEncoder instead.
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
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8[at]));
        const std::string_view character = utf8.substr(at, length);
        // substr stops at the end of the text, so a cut-off sequence shows as a size mismatch. A
        // length of 0 must be refused, or the loop would not advance.
        if (length == 0 || character.size() != length || !checkUtf8_.Convert(character)) {
            throw InputError(source, "the text is not valid UTF-8 at byte " + std::to_string(at + 1));
        }
        // The order decides the bytes: Shift-JIS has Cyrillic letters too, but "я" must become the
        // single byte 0xFF.
        std::optional<std::string> code = toWindows1251_.Convert(character);
        if (!code) code = toShiftJis_.Convert(character);
        if (!code) code = toCodePage932_.Convert(character);
        if (!code) {
            throw InputError(source, "the character '" + std::string(character) +
                                         "' has no code in Windows-1251 or Shift-JIS");
        }
        stored.insert(stored.end(), code->begin(), code->end());
        at += length;
    }
    return stored;
}

}  // namespace orvane
