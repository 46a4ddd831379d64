/*
 * Matches Russian words by their letters, without a dictionary. A text is first cut into words and
 * folded to one spelling, and the matching needs both sides folded this way, as it compares
 * letters exactly. A phrase is then found by trying it at each window of consecutive words in the
 * text.
 */
#include "text/RussianWords.h"

#include "text/TermFinder.h"

namespace orvane {

namespace {

bool IsWordCharacter(char32_t point)
{
    return (point >= U'0' && point <= U'9') || (point >= U'a' && point <= U'z') || (point >= U'A' && point <= U'Z') ||
           (point >= 0x0400 && point <= 0x04FF);
}

char32_t Comparable(char32_t point)
{
    if (point >= U'A' && point <= U'Z') return point + 0x20;
    if (point == 0x0401 || point == 0x0451) return 0x0435;  // Ё, ё -> е
    if (point >= 0x0410 && point <= 0x042F) return point + 0x20;
    // Ѐ to Џ stand 0x50 below their small letters, not 0x20 as А to Я do: І (0x0406) becomes і
    // (0x0456). Ё must be caught before this line, or it would come out as ё and not е.
    if (point >= 0x0400 && point <= 0x040F) return point + 0x50;
    return point;
}

}  // namespace

std::vector<std::u32string> ComparableWords(std::string_view utf8)
{
    std::vector<std::u32string> words;
    std::u32string word;
    for (const char32_t point : CodePoints(utf8)) {
        if (IsWordCharacter(point)) {
            word.push_back(Comparable(point));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is emptied before the next word.
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The letters an ending takes the place of: the vowels, й and ь.
bool IsReplacedByEndings(char32_t point)
{
    return std::u32string_view(U"аеиоуыэюяйь").find(point) != std::u32string_view::npos;
}

bool IsFormOf(std::u32string_view word, std::u32string_view expected)
{
    constexpr std::size_t kLongWord = 5;
    constexpr std::size_t kEnding = 2;
    if (expected.size() >= kLongWord) return word.starts_with(expected.substr(0, expected.size() - kEnding));
    std::u32string_view stem = expected;
    // A one-letter word keeps its vowel: an empty stem would match any word of up to two letters.
    if (stem.size() > 1 && IsReplacedByEndings(stem.back())) stem.remove_suffix(1);
    return word.starts_with(stem) && word.size() <= stem.size() + kEnding;
}

bool HoldsForms(const std::vector<std::u32string>& text, const std::vector<std::u32string>& expected)
{
    if (expected.empty() || expected.size() > text.size()) return false;
    for (std::size_t start = 0; start + expected.size() <= text.size(); ++start) {
        bool all = true;
        for (std::size_t at = 0; at < expected.size() && all; ++at) all = IsFormOf(text[start + at], expected[at]);
        if (all) return true;
    }
    return false;
}

}  // namespace orvane
