/*
 * Cuts typed text, in one left-to-right pass, into stretches of characters and the bytes named
 * between them; the public functions each walk that cut, so they agree on what counts as a named
 * byte. Encoding looks for line breaks first, so a refused text never reaches the encoder.
 */
#include "text/TypedNotation.h"

#include "base/Errors.h"
#include "text/TypedText.h"

#include <vector>

namespace orvane {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool NamesByteAt(std::string_view typed, std::size_t at)
{
    // The length test must come first: EscapedBackslashAt passes at + 1, which may lie past the
    // end.
    return at + 3 < typed.size() && typed[at] == '\\' && typed[at + 1] == 'x' && HexValue(typed[at + 2]) >= 0 &&
           HexValue(typed[at + 3]) >= 0;
}

bool EscapedBackslashAt(std::string_view typed, std::size_t at)
{
    return typed[at] == '\\' && NamesByteAt(typed, at + 1);
}

// The text cut into runs of characters and named bytes.
struct Piece {
    std::string characters;
    int byte = -1;  // a named byte, when not -1
};

std::vector<Piece> Pieces(std::string_view typed)
{
    // The last piece always holds characters, so back() can be appended to; "\x41\x42" gives five
    // pieces, three of them empty.
    std::vector<Piece> pieces(1);
    for (std::size_t at = 0; at < typed.size();) {
        if (EscapedBackslashAt(typed, at)) {
            pieces.back().characters += "\\x";
            pieces.back().characters += typed.substr(at + 3, 2);
            // All five characters are passed at once, or the second backslash would be read again
            // as the start of a named byte.
            at += 5;
        } else if (NamesByteAt(typed, at)) {
            // "\x8A" gives 8 * 16 + 10 = 138.
            pieces.push_back({{}, HexValue(typed[at + 2]) * 16 + HexValue(typed[at + 3])});
            pieces.emplace_back();
            at += 4;
        } else {
            pieces.back().characters += typed[at++];
        }
    }
    return pieces;
}

bool IsLineBreakByte(int byte)
{
    return byte == 0x0D || byte == 0x0A || byte == 0x1A;
}

}  // namespace

std::optional<std::string> TypedCharacters(std::string_view typed)
{
    std::string text;
    for (const Piece& piece : Pieces(typed)) {
        if (piece.byte >= 0) return std::nullopt;
        text += piece.characters;
    }
    return text;
}

Bytes EncodeTypedNotation(std::string_view typed, TypedTextEncoder& encoder, const std::string& source)
{
    if (TypedLineBreak(typed)) throw InputError(source, kTypedLineBreak);
    Bytes stored;
    for (const Piece& piece : Pieces(typed)) {
        if (piece.byte >= 0) {
            stored.push_back(static_cast<std::uint8_t>(piece.byte));
            continue;
        }
        const Bytes encoded = encoder.Encode(piece.characters, source);
        stored.insert(stored.end(), encoded.begin(), encoded.end());
    }
    return stored;
}

bool TypedLineBreak(std::string_view typed)
{
    for (const Piece& piece : Pieces(typed)) {
        // A stretch of characters has byte -1, which matches none of the three.
        if (IsLineBreakByte(piece.byte)) return true;
        for (const char c : piece.characters) {
            if (IsLineBreakByte(static_cast<unsigned char>(c))) return true;
        }
    }
    return false;
}

}  // namespace orvane
