/*
 * Picks the Russian words out of typed UTF-8 text and gives back those the speller does not know,
 * each with its place. The text is split first, then each word goes through IsKnown, whose answers
 * stay in the map that Accept also writes, so an accepted word passes without the speller being
 * asked. Answers are kept by exact spelling: "Да" and "да" are two entries.
 */
#include "text/TypedSpelling.h"

#include "base/Utf8.h"

namespace orvane {

namespace {

bool IsCyrillicLetter(char32_t point)
{
    return (point >= U'А' && point <= U'я') || point == U'ё' || point == U'Ё';
}

std::size_t Utf16Length(char32_t point)
{
    return point >= 0x10000 ? 2 : 1;
}

std::string WithEInPlaceOfYo(const std::string& word)
{
    std::string plain;
    std::size_t at = 0;
    while (at < word.size()) {
        char32_t point = NextCodePoint(word, at);
        if (point == U'ё') point = U'е';
        if (point == U'Ё') point = U'Е';
        AppendUtf8(plain, point);
    }
    return plain;
}

}  // namespace

std::vector<TypedWord> RussianWordsTyped(std::string_view utf8)
{
    std::vector<TypedWord> words;
    TypedWord current;
    bool inWord = false;
    bool hyphenPending = false;
    std::size_t place = 0;  // in UTF-16 units
    std::size_t at = 0;
    const auto finish = [&] {
        if (inWord) words.push_back(current);
        inWord = false;
        hyphenPending = false;
    };
    while (at < utf8.size()) {
        const char32_t point = NextCodePoint(utf8, at);
        if (IsCyrillicLetter(point)) {
            if (!inWord) current = {place, 0, {}};
            // The hyphen waits for a letter to follow it, so "кто-" ends as "кто" with count 3,
            // while "кто-то" counts 6.
            if (hyphenPending) {
                current.word += '-';
                current.count += 1;
                hyphenPending = false;
            }
            inWord = true;
            AppendUtf8(current.word, point);
            current.count += 1;
        } else if (point == U'-' && inWord && !hyphenPending) {
            hyphenPending = true;
        } else {
            finish();
        }
        // Characters outside words move the place too: in "кто-то, да" the second word starts at
        // 8.
        place += Utf16Length(point);
    }
    finish();
    return words;
}

std::vector<TypedWord> TypedSpelling::Misspelt(std::string_view utf8)
{
    std::vector<TypedWord> misspelt;
    for (TypedWord& word : RussianWordsTyped(utf8)) {
        if (!IsKnown(word.word)) misspelt.push_back(std::move(word));
    }
    return misspelt;
}

bool TypedSpelling::IsKnown(const std::string& word)
{
    const auto [entry, added] = known_.try_emplace(word, false);
    if (added) {
        // All ё of the word are replaced together; a word without ё is not asked about twice.
        const std::string plain = WithEInPlaceOfYo(word);
        entry->second = speller_.IsKnown(word) || (plain != word && speller_.IsKnown(plain));
    }
    return entry->second;
}

}  // namespace orvane
