#pragma once

#include "app/Bytes.h"
#include "edit/Speller.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace orvane {

// The Russian words of a translated text as the translator typed them, in
// UTF-8: runs of Cyrillic letters (a hyphen between two letters stays inside
// the word), read from the stored units. The blank of a unit 0x20 0xFF is the
// lead-byte rule's, so "я" behind it goes on the word before; any other byte
// that is not a Cyrillic letter ends a word.
std::vector<std::string> RussianWords(ByteView tag, ByteView text);

// Russian words the dictionary does not know, one message for each different
// word of a text: unknown word "превет" (perhaps: привет, пре вет, превет).
// A word with ё the dictionary lacks is tried once more with е, since Russian
// is often written without ё. Verdicts are kept, so every word goes to the
// dictionary once however often it recurs.
class SpellingCheck {
public:
    explicit SpellingCheck(Speller& speller) : speller_(speller) {}

    std::vector<std::string> Problems(ByteView tag, ByteView text);

private:
    // The message for a word, empty for a known one.
    const std::string& VerdictOn(const std::string& word);

    Speller& speller_;
    std::unordered_map<std::string, std::string> verdicts_;
};

}  // namespace orvane
