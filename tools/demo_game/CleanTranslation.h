#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::demo {

// A clean translation of an original line (UTF-8, as typed), for games
// translated in full: a word of `words` for every four characters of the
// original (so that it seldom takes twice its units), the frequent words of
// the list far more often than the rare (a word's place drawn from a power
// law) and never one twice in a row, the original's numbers in ASCII digits,
// its sentence end (。 . ！ ! ？ ? … …) and « » for its 「 」. The
// translation checks find nothing in it.
std::string CleanTranslationOf(std::string_view original, const std::vector<std::string>& words, std::mt19937& random);

}  // namespace orvane::demo
