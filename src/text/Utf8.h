#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

// Small UTF-8 helpers for the checks that read the readable texts.

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `at`, moving `at` past it. A byte that starts
// no well-formed sequence reads as U+FFFD and moves `at` by one.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

void AppendUtf8(std::string& text, char32_t codePoint);

std::size_t CodePointCount(std::string_view text);

}  // namespace orvane
