/*
 * Works on code points, so that lengths and comparisons count characters rather than UTF-8 bytes.
 * The result is put together in a fixed order: opening quote, drawn words, numbers, end marks,
 * closing quote; a number therefore follows the words wherever it stood in the original.
 */
#include "CleanTranslation.h"

#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace orvane::demo {

namespace {

std::u32string CodePoints(std::string_view text)
{
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) points += NextCodePoint(text, at);
    return points;
}

bool IsDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// Expects a character IsDigit accepts; '３' becomes '3'.
char AsciiDigit(char32_t c)
{
    return static_cast<char>(c >= U'０' ? U'0' + (c - U'０') : c);
}

const char* EndOf(char32_t mark)
{
    switch (mark) {
    case U'！': return "!";
    case U'？': return "?";
    case U'…': return "…";
    case U'‥': return "..";
    default: return ".";
    }
}

}  // namespace

std::string CleanTranslationOf(std::string_view source, const std::vector<std::string>& words, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::u32string original = CodePoints(source);
    const bool quoted = original.size() >= 2 && original.front() == U'「' && original.back() == U'」';
    if (quoted) original = original.substr(1, original.size() - 2);
    // Counted without the quotes: 3 characters give 1 word, 22 give 5, 60 give 12.
    const std::size_t count = std::clamp<std::size_t>(original.size() / 4, 1, 12);
    std::string text = quoted ? "«" : "";
    // No index equals size(), so the first draw is always accepted.
    std::size_t previous = words.size();
    for (std::size_t at = 0; at < count; ++at) {
        std::size_t place = previous;
        while (place == previous) {
            // Cubing favours the front: with 100 words, a draw of 0.5 gives place 12.
            place = std::min(static_cast<std::size_t>(std::pow(unit(random), 3.0) * static_cast<double>(words.size())),
                             words.size() - 1);
            // A single word can only repeat, and the loop would not end.
            if (words.size() == 1) break;
        }
        previous = place;
        if (at != 0) text += ' ';
        text += words[place];
    }
    bool inNumber = false;
    for (const char32_t c : original) {
        // One blank per digit run: "１２話３" adds " 12 3".
        if (IsDigit(c) && !inNumber) text += ' ';
        if (IsDigit(c)) text += AsciiDigit(c);
        inNumber = IsDigit(c);
    }
    // Without a closing mark nothing is added; "え！？" yields "!?".
    std::size_t ends = original.size();
    while (ends > 0 && std::u32string_view(U"。．！？…‥").find(original[ends - 1]) != std::u32string_view::npos) --ends;
    for (std::size_t at = ends; at < original.size(); ++at) text += EndOf(original[at]);
    if (quoted) text += "»";
    return text;
}

}  // namespace orvane::demo
