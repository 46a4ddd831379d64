/*
 * Splits typed text into words and runs two checks on them: the same word twice in a row, and
 * Latin letters inside a Russian word. Both checks start from WordsOfText, whose byte offsets let
 * the repeat check look at what stands between two words. Each check lists a given message once,
 * however often it occurs in the text.
 */
#include "text/WordChecks.h"

#include "base/Utf8.h"

#include <algorithm>

namespace orvane {

namespace {

bool IsLatinLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// Takes the whole Cyrillic block, so letters outside the Russian alphabet also count as part of a
// word.
bool IsCyrillicLetter(char32_t c)
{
    return c >= U'\u0400' && c <= U'\u04FF';
}

bool IsLetter(char32_t c)
{
    return IsLatinLetter(c) || IsCyrillicLetter(c);
}

// A sign that joins two letters into one word.
bool IsJoiner(char32_t c)
{
    return c == U'-' || c == U'\'' || c == U'’';
}

bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\u3000' || c == U'\t' || c == U'\u00A0';
}

// Only these Latin letters are reported. A mixed word without them, such as "Wi-Fi-сеть", passes.
constexpr std::u32string_view kLatinLookAlikes = U"aceopxyABCEHKMOPTXY";

char32_t Lowercase(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
    if (c >= U'А' && c <= U'Я') return c + (U'а' - U'А');
    if (c == U'Ё') return U'ё';
    return c;
}

}  // namespace

std::vector<WordOfText> WordsOfText(std::string_view typed)
{
    std::vector<WordOfText> words;
    std::optional<WordOfText> word;
    std::size_t wordEnd = 0;  // past the word's last letter
    for (std::size_t at = 0; at < typed.size();) {
        const std::size_t start = at;
        const char32_t c = NextCodePoint(typed, at);
        if (IsLetter(c)) {
            if (!word) word = WordOfText{{}, start};
            word->cyrillic |= IsCyrillicLetter(c);
            word->latin |= IsLatinLetter(c);
            wordEnd = at;
            continue;
        }
        // A joiner stays inside the word only when a letter follows it.
        if (word && IsJoiner(c) && wordEnd == start) {
            // Peeks with a copy of the position, so the letter behind the joiner is still read by
            // the next turn of the loop. In "кто- " no letter follows, and the word ends as "кто".
            std::size_t next = at;
            if (next < typed.size() && IsLetter(NextCodePoint(typed, next))) continue;
        }
        if (word) {
            word->text = typed.substr(word->offset, wordEnd - word->offset);
            words.push_back(*word);
            word.reset();
        }
    }
    // Text that ends in a letter leaves its last word open, so it is closed here.
    if (word) {
        word->text = typed.substr(word->offset, wordEnd - word->offset);
        words.push_back(*word);
    }
    return words;
}

std::string LowercaseWord(std::string_view word)
{
    std::string lower;
    lower.reserve(word.size());
    for (std::size_t at = 0; at < word.size();) AppendUtf8(lower, Lowercase(NextCodePoint(word, at)));
    return lower;
}

std::vector<std::string> RepeatedWordProblems(std::string_view typed)
{
    std::vector<std::string> problems;
    const std::vector<WordOfText> words = WordsOfText(typed);
    for (std::size_t at = 1; at < words.size(); ++at) {
        const WordOfText& before = words[at - 1];
        const WordOfText& word = words[at];
        // Offsets and sizes are in bytes: in "да да" the first word takes 0 to 3 and the second
        // starts at 5, which leaves one blank between. In "да, да" the comma stops the match, and
        // "да-да" is a single word that is not compared with itself.
        const std::string_view between =
            typed.substr(before.offset + before.text.size(), word.offset - before.offset - before.text.size());
        bool onlyBlanks = !between.empty();
        for (std::size_t c = 0; c < between.size() && onlyBlanks;) onlyBlanks = IsBlank(NextCodePoint(between, c));
        if (!onlyBlanks) continue;
        const std::string lower = LowercaseWord(word.text);
        // Case is ignored, so "Но но" counts as a repeat.
        if (lower != LowercaseWord(before.text)) continue;
        std::string problem = "the word \"" + lower + "\" twice in a row";
        // "да да да" makes two matching pairs but one message.
        if (std::find(problems.begin(), problems.end(), problem) == problems.end())
            problems.push_back(std::move(problem));
    }
    return problems;
}

std::vector<std::string> LatinLetterProblems(std::string_view typed)
{
    std::vector<std::string> problems;
    for (const WordOfText& word : WordsOfText(typed)) {
        // A word needs letters of both alphabets to go on; purely Latin words are left alone.
        if (!word.cyrillic || !word.latin) continue;
        for (std::size_t at = 0; at < word.text.size();) {
            const char32_t c = NextCodePoint(word.text, at);
            if (kLatinLookAlikes.find(c) == std::u32string_view::npos) continue;
            std::string problem = "Latin \"" + Utf8Of(c) + "\" in the Russian word \"" + std::string(word.text) + "\"";
            if (std::find(problems.begin(), problems.end(), problem) == problems.end())
                problems.push_back(std::move(problem));
            // The first look-alike is enough: a word with several gives one message, naming the
            // earliest.
            break;
        }
    }
    return problems;
}

}  // namespace orvane
