#pragma once

#include "text/Speller.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

// A word of a text as a translator types it, placed as an edit box counts
// (in UTF-16 units, which is one per Russian letter).
struct TypedWord {
    std::size_t first = 0;
    std::size_t count = 0;
    std::string word;  // UTF-8
};

// The Russian words of typed UTF-8 text: runs of Cyrillic letters, a hyphen
// between two letters kept inside the word ("кто-то"). Anything else (Latin,
// digits, kana, punctuation) ends a word.
std::vector<TypedWord> RussianWordsTyped(std::string_view utf8);

// The misspelt words of typed text, as an editor underlines them while the
// text is typed: each word asks the dictionary once, however often it is
// typed; a word with ё the dictionary lacks is tried once more with е, as the
// spelling check does; words accepted by the team count as known.
class TypedSpelling {
public:
    explicit TypedSpelling(Speller& speller) : speller_(speller) {}

    std::vector<TypedWord> Misspelt(std::string_view utf8);
    std::vector<std::string> Suggestions(const std::string& word) { return speller_.Suggest(word); }
    // The word is known from now on (added to the team's word list).
    void Accept(const std::string& word) { known_[word] = true; }

private:
    bool IsKnown(const std::string& word);

    Speller& speller_;
    std::unordered_map<std::string, bool> known_;
};

}  // namespace orvane
