#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The words of a text for comparing Russian forms: runs of letters and
// digits (Cyrillic, Latin), in lower case, with ё read as е (most texts
// write е for both). Everything else parts words.
std::vector<std::u32string> ComparableWords(std::string_view utf8);

// Whether `word` may be a form of `expected` (both from ComparableWords).
// Russian inflects by endings, and without a dictionary of names (a
// glossary is mostly names, which Hunspell does not know) the rule is on
// letters: a word of five letters or more matches any word that starts with
// all of it but its last two letters (Тихиро: Тихи-, so Тихиро, Тихирой); a
// shorter one matches itself with up to two letters of ending, where a last
// vowel, й or ь is the ending's place (Сёта: Сёт- and two, so Сёту, Сётой;
// Кэй: Кэ- and two, so Кэя, Кэем, but not Кэйко; Рэн: Рэна, Рэном).
bool IsFormOf(std::u32string_view word, std::u32string_view expected);

// Whether the words of `text` hold the words of `expected` one after the
// other, each as a form of its own (text/RussianWords.h's rule).
bool HoldsForms(const std::vector<std::u32string>& text, const std::vector<std::u32string>& expected);

}  // namespace orvane
