#pragma once

#include "base/Bytes.h"
#include "text/Speller.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace orvane {

// The Russian words of a translated text as the translator typed them, in
// UTF-8: runs of Cyrillic letters (a hyphen between two letters stays inside
// the word), read from the stored units, the code page 932 Cyrillic codes
// (Fit's lone letters) among them; a byte that is not a Cyrillic letter ends
// a word. The blank of a unit 0x20 0xFF is either the lead-byte rule's,
// put before a "я" inside a word ("моя"), or a word gap before a word that
// begins with "я" ("утро яблоко"): the bytes are the same. Such a word is kept
// in pieces, every piece after the first beginning with that "я", and the
// dictionary decides. Kanji with leads 0xE0-0xEF read as Cyrillic letters, so
// a unit led by one and followed by a Latin letter is no letter, and letters
// right beside a kana or another kanji are no word.
using WordPieces = std::vector<std::string>;
std::vector<WordPieces> RussianWords(ByteView tag, ByteView text);

// Russian words the dictionary does not know, one message for each different
// word of a text: unknown word "превет" (perhaps: привет, пре вет, превет).
// Pieces are joined where the joined word is known, else read as words of
// their own. A word with ё the dictionary lacks is tried once more with е,
// since Russian is often written without ё. Verdicts are kept, so every word
// goes to the dictionary once however often it recurs.
class SpellingCheck {
public:
    explicit SpellingCheck(Speller& speller) : speller_(speller) {}

    std::vector<std::string> Problems(ByteView tag, ByteView text);

private:
    bool IsKnown(const std::string& word);
    std::vector<std::string> WordsOf(const WordPieces& pieces);
    // The message for a word, empty for a known one.
    const std::string& VerdictOn(const std::string& word);

    Speller& speller_;
    std::unordered_map<std::string, bool> known_;
    std::unordered_map<std::string, std::string> verdicts_;
};

}  // namespace orvane
