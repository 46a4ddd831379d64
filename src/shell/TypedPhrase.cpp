/*
 * Turns what a translator types into stored bytes, and finds which typed characters those bytes
 * will not show properly. StoreTypedText either encodes the text as it stands or fits it, and
 * reports a failure as refusal text instead of throwing. WarnOfUnshowable takes stored bytes with
 * the text they came from and maps each faulty two-byte unit back to a range of characters.
 */
#include "shell/TypedPhrase.h"

#include "base/Errors.h"
#include "base/Utf8.h"
#include "text/Fit.h"
#include "text/TypedNotation.h"
#include "text/TypedText.h"

#include <algorithm>

namespace orvane {

namespace {

// The typed character each stored byte comes from. The encoder stores
// character by character, and the editor's lead-byte rule only ever puts a
// blank in (before a 0xFF that would start a unit), which belongs to the
// character behind it.
std::vector<std::size_t> CharacterOfEachByte(ByteView stored, std::string_view typed)
{
    std::vector<std::size_t> ofByte;
    Bytes encoded;
    std::vector<std::size_t> ofEncoded;
    const std::vector<Utf8Character> characters = SplitUtf8(typed);
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const std::size_t end = k + 1 < characters.size() ? characters[k + 1].offset : typed.size();
        Bytes one;
        try {
            // Each character is encoded alone, so that the number of bytes it yields is known; one
            // that is refused gets a single zero byte and so still has a place in ofEncoded.
            one = EncodeTypedText(typed.substr(characters[k].offset, end - characters[k].offset), "typed text");
        } catch (const Error&) {
            one = Bytes{0};
        }
        encoded.insert(encoded.end(), one.begin(), one.end());
        ofEncoded.insert(ofEncoded.end(), one.size(), k);
    }
    // j moves on only when the bytes match. If characters 0 and 1 encode to 41 FF and the stored
    // bytes are 41 20 FF, the 20 takes character 1 without using up its FF, which gives 0, 1, 1.
    // Stored bytes beyond the encoded ones go to the last character.
    std::size_t j = 0;
    const std::size_t last = characters.empty() ? 0 : characters.size() - 1;
    for (const std::uint8_t byte : stored) {
        if (j < encoded.size() && encoded[j] == byte) {
            ofByte.push_back(ofEncoded[j++]);
        } else {
            ofByte.push_back(j < ofEncoded.size() ? ofEncoded[j] : last);
        }
    }
    return ofByte;
}

}  // namespace

StoredTyping StoreTypedText(std::string_view typed, bool fit)
{
    StoredTyping result;
    // Text that names bytes ("\xNN") is stored by the editor's encoding,
    // which alone can hold them.
    const std::optional<std::string> characters = TypedCharacters(typed);
    if (!fit || !characters) {
        try {
            TypedTextEncoder encoder;
            result.stored = EncodeTypedNotation(typed, encoder, "typed text");
        } catch (const Error& error) {
            result.refusal = error.reason();
        }
        return result;
    }
    // Only the fitting path checks for line breaks here; the path above relies on the encoder's
    // own errors.
    if (TypedLineBreak(typed)) {
        result.refusal = kTypedLineBreak;
        return result;
    }
    const FitResult fitted = FitTypedText(*characters);
    if (!fitted.fitted()) {
        result.refusal = DescribeRefusal(*fitted.refusal);
        return result;
    }
    result.stored = fitted.stored;
    for (const FitSubstitution& substitution : fitted.substitutions) {
        result.notes.push_back(DescribeSubstitution(substitution));
    }
    return result;
}

TypingWarning WarnOfUnshowable(ByteView stored, std::string_view typed)
{
    TypingWarning warning;
    warning.places = FindUnshowableUnits(stored, typed);
    if (warning.places.empty()) return warning;
    const std::vector<std::size_t> ofByte = CharacterOfEachByte(stored, typed);
    for (const UnshowablePlace& place : warning.places) {
        // Unit n covers bytes 2n and 2n + 1, clamped to the last byte for a text of odd length:
        // with 7 bytes, unit 3 has byte 6 at both ends. A range is a first character and a count,
        // so bytes from characters 5 and 6 give {5, 2}, and two bytes of character 5 give {5, 1}.
        const std::size_t from = std::min(2 * place.unit, ofByte.size() - 1);
        const std::size_t to = std::min(2 * place.unit + 1, ofByte.size() - 1);
        warning.ranges.push_back({ofByte[from], ofByte[to] - ofByte[from] + 1});
    }
    warning.text = UnshowableWarningText(warning.places.size());
    return warning;
}

std::string UnshowableWarningText(std::size_t places)
{
    if (places == 0) return "";
    if (places == 1) return "1 place will not show as typed \u2014 Fit (Ctrl+L) lays it out";
    return std::to_string(places) + " places will not show as typed \u2014 Fit (Ctrl+L) lays them out";
}

}  // namespace orvane
