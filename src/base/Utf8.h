#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Typed text arrives as UTF-8. The rules that lay it out work on characters,
// so the text is split into code points first; a byte that does not begin a
// well-formed sequence (an overlong form, a surrogate, a value past U+10FFFF,
// a sequence cut short) stands as a character of its own and is marked.
struct Utf8Character {
    char32_t point = 0;      // the code point; the byte itself when not valid
    std::size_t offset = 0;  // where the character begins in the text
    bool valid = true;
};

std::vector<Utf8Character> SplitUtf8(std::string_view text);

// The length of the sequence that the byte `lead` begins, or 0 when it can
// begin none.
std::size_t Utf8SequenceLength(unsigned char lead);

// The character that begins at `at`, and in `length` how many bytes it takes
// (1 for a byte that is not valid).
Utf8Character DecodeUtf8At(std::string_view text, std::size_t at, std::size_t& length);

// For the checks that read readable texts: the code point that starts at
// `at`, moving `at` past it; a byte that starts no well-formed sequence reads
// as U+FFFD and moves `at` by one.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;
char32_t NextCodePoint(std::string_view text, std::size_t& at);
std::size_t CodePointCount(std::string_view text);

// Appends the UTF-8 form of `point` (which must be a Unicode scalar value).
void AppendUtf8(std::string& text, char32_t point);

std::string Utf8Of(char32_t point);

}  // namespace orvane
