#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The checks that read the words of a translation as it was typed (UTF-8).
// A word is a run of letters, Cyrillic or Latin, with a hyphen or an
// apostrophe between two letters kept inside it ("кто-нибудь"); digits,
// blanks and signs end it.
struct WordOfText {
    std::string_view text;
    std::size_t offset = 0;  // where it begins in the typed text
    bool cyrillic = false;   // holds a Cyrillic letter
    bool latin = false;      // holds a Latin letter
};

std::vector<WordOfText> WordsOfText(std::string_view typed);

// A word in lower case: Latin and Cyrillic capitals (Ё among them) become
// small letters, everything else stays.
std::string LowercaseWord(std::string_view word);

// `repeated-word`: the same word twice in a row with only blanks between
// them, whatever their case ("На на полке"): the word "на" twice in a row.
// Each word that is doubled is named once.
std::vector<std::string> RepeatedWordProblems(std::string_view typed);

// `latin-letters`: a Latin letter that looks like a Cyrillic one (a c e o p x
// y and the capitals A B C E H K M O P T X Y) inside a word that holds
// Cyrillic letters: "сeмь" typed with a Latin e. Each such word is named once.
std::vector<std::string> LatinLetterProblems(std::string_view typed);

}  // namespace orvane
