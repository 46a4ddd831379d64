#pragma once

#include "text/Speller.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

// The Russian words of a translation as it was typed (UTF-8): the words of
// TypedWords that hold Cyrillic letters and no Latin one (a word with a
// Latin look-alike in it is the `latin-letters` check's).
std::vector<std::string_view> RussianWords(std::string_view typed);

// A dictionary is not shared between threads: the check makes one for each
// thread it runs words on.
using SpellerMaker = std::function<std::unique_ptr<Speller>()>;

// Called on the calling thread as words are judged: how many distinct words
// are done, of how many.
using SpellingProgress = std::function<void(std::size_t done, std::size_t total)>;

// What the dictionary said of each word: empty for a known one, else the
// message naming it. A caller that checks again and again (the desktop tool
// after every edit) keeps it, so a word goes to the dictionary once.
using SpellingVerdicts = std::unordered_map<std::string, std::string>;

// The message for one word, empty for a known one: unknown word "превет"
// (perhaps: привет, пре вет, превет), at most three suggestions. A word with
// ё the dictionary lacks is tried once more with е, since Russian is often
// written without ё; a hyphenated one the dictionary lacks is known when
// each of its parts is.
std::string SpellingVerdict(Speller& speller, const std::string& word);

// The spelling findings of many typed texts, one list per text, each
// different unknown word of a text named once in the order it comes. Every
// distinct word not yet in `verdicts` is judged once, on up to `jobs`
// threads, each with a dictionary of its own from `make`; its verdict is
// added to `verdicts`.
std::vector<std::vector<std::string>> SpellingProblems(std::span<const std::string_view> texts,
                                                       const SpellerMaker& make, std::size_t jobs,
                                                       SpellingVerdicts& verdicts,
                                                       const SpellingProgress& progress = {});

// The same for one text at a time with one dictionary (the phrase editor's
// underline), verdicts kept between texts.
class SpellingCheck {
public:
    explicit SpellingCheck(Speller& speller) : speller_(speller) {}

    std::vector<std::string> Problems(std::string_view typed);

private:
    Speller& speller_;
    SpellingVerdicts verdicts_;
};

}  // namespace orvane
