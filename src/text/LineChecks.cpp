/*
 * Examines a translated line, alone or against its original, and words what it finds as messages.
 * The bracket check walks the line with a stack, the punctuation checks look at the marks left at
 * its end, the number check compares sorted digit strings, and the length check counts characters
 * and two-byte units. PunctuationProblems includes the finding of SentenceEndProblem; the other
 * checks do not call one another. They share only constant tables, so they can run in any order.
 */
#include "text/LineChecks.h"

#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvane {

namespace {

struct BracketPair {
    char32_t open;
    char32_t close;
};

// „ “ before “ ”: a “ closes an open „ first.
constexpr std::array<BracketPair, 8> kBracketPairs = {{
    {U'「', U'」'},
    {U'『', U'』'},
    {U'（', U'）'},
    {U'(', U')'},
    {U'«', U'»'},
    {U'„', U'“'},
    {U'“', U'”'},
    {U'"', U'"'},  // the straight quote opens and closes
}};

// The pointer leads into the static table, so BracketProblem can keep it on its stack and compare
// pairs by address.
const BracketPair* PairOpenedBy(char32_t c)
{
    for (const BracketPair& pair : kBracketPairs) {
        if (pair.open == c) return &pair;
    }
    return nullptr;
}

// “ and the straight quote stand in both columns. For “ this gives the pair „ “, while
// PairOpenedBy gives “ ”.
const BracketPair* PairClosedBy(char32_t c)
{
    for (const BracketPair& pair : kBracketPairs) {
        if (pair.close == c) return &pair;
    }
    return nullptr;
}

// 」 and 』 end a sentence by themselves here, so 「はい」 counts as one without a 。 before the bracket.
constexpr std::u32string_view kOriginalSentenceEnds = U"。．.！!？?…‥」』";
constexpr std::u32string_view kSentenceEnds = U".!?…。．！？‥";
constexpr std::u32string_view kClosingMarks = U"»”“\"’'」』）)";

bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\u3000' || c == U'\t';
}

// The code points of `text` without the blanks at its end.
std::u32string WithoutTrailingBlanks(std::string_view text)
{
    std::u32string codePoints;
    for (std::size_t at = 0; at < text.size();) codePoints += NextCodePoint(text, at);
    while (!codePoints.empty() && IsBlank(codePoints.back())) codePoints.pop_back();
    return codePoints;
}

bool OriginalEndsSentence(std::string_view readable)
{
    const std::u32string text = WithoutTrailingBlanks(readable);
    return !text.empty() && kOriginalSentenceEnds.find(text.back()) != std::u32string_view::npos;
}

// Closing marks are dropped before the test, so unlike in the original they do not end a sentence
// by themselves: «Да.» is cut to «Да. and passes, «Да» is cut to «Да and does not.
bool TranslationEndsSentence(std::string_view readable)
{
    std::u32string text = WithoutTrailingBlanks(readable);
    while (!text.empty() && kClosingMarks.find(text.back()) != std::u32string_view::npos) text.pop_back();
    return !text.empty() && kSentenceEnds.find(text.back()) != std::u32string_view::npos;
}

constexpr std::u32string_view kOriginalClosings = U"」』）)】〉》\"”’";
constexpr std::u32string_view kMarks = U".!?…。．！？‥";

// The sentence marks the text ends with, behind closing brackets and quotes
// and blanks: "？！" of "「本当？！」".
std::u32string FinalMarks(std::string_view readable, std::u32string_view closings)
{
    std::u32string text = WithoutTrailingBlanks(readable);
    while (!text.empty() && closings.find(text.back()) != std::u32string_view::npos) text.pop_back();
    // Walks back over the whole row of marks, not just the last one: "Что?.." gives "?..", which
    // still asks. A text with no mark at its end gives an empty string.
    std::size_t begin = text.size();
    while (begin > 0 && kMarks.find(text[begin - 1]) != std::u32string_view::npos) --begin;
    return text.substr(begin);
}

bool Holds(const std::u32string& marks, char32_t ascii, char32_t fullWidth)
{
    return marks.find(ascii) != std::u32string::npos || marks.find(fullWidth) != std::u32string::npos;
}

// The numbers written in digits, as ASCII digit strings, sorted.
std::vector<std::string> Numbers(std::string_view readable)
{
    std::vector<std::string> numbers;
    std::string number;
    // One pass beyond the end reads a made-up blank, which flushes a number the text ends with.
    for (std::size_t at = 0; at <= readable.size();) {
        const char32_t c = at < readable.size() ? NextCodePoint(readable, at) : (++at, U' ');
        if (c >= U'0' && c <= U'9') {
            number += static_cast<char>(c);
        } else if (c >= U'０' && c <= U'９') {
            // The distance from ０ picks the ASCII digit, so that １０ and 10 compare equal.
            number += static_cast<char>('0' + (c - U'０'));
        } else if (!number.empty()) {
            numbers.push_back(std::move(number));
            // A moved-from string has no specified content, so it is emptied before the next
            // number.
            number.clear();
        }
    }
    // Sorted as strings, so that the same numbers compare equal in whatever order they stood.
    // Repeats count, and "03" differs from "3"; nothing is converted to an integer, so long digit
    // strings cannot overflow.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string Listed(const std::vector<std::string>& numbers)
{
    if (numbers.empty()) return "none";
    std::string list;
    for (const std::string& number : numbers) list += (list.empty() ? "" : ", ") + number;
    return list;
}

// Two bytes make a unit, and an odd last byte counts as a whole one: 5 bytes are 3 units.
std::size_t UnitCount(ByteView text)
{
    return (text.size() + 1) / 2;
}

}  // namespace

std::optional<std::string> BracketProblem(std::string_view readable)
{
    std::vector<const BracketPair*> open;
    for (std::size_t at = 0; at < readable.size();) {
        const char32_t c = NextCodePoint(readable, at);
        const BracketPair* closed = PairClosedBy(c);
        // Closing is tried before opening because “ and the straight quote can do both: after „ a
        // “ closes, with nothing open it starts a “ ” pair. The two error branches below are thus
        // reached only by marks that cannot open.
        if (closed && !open.empty() && open.back() == closed) {
            open.pop_back();
        } else if (const BracketPair* opened = PairOpenedBy(c)) {
            open.push_back(opened);
        } else if (closed && open.empty()) {
            return Utf8Of(c) + " closes nothing";
        } else if (closed) {
            return Utf8Of(c) + " closes " + Utf8Of(open.back()->open);
        }
    }
    // The stack now holds what was opened and not closed; the earliest of these is named.
    if (!open.empty()) return Utf8Of(open.front()->open) + " is not closed";
    return std::nullopt;
}

std::optional<std::string> SentenceEndProblem(std::string_view originalReadable, std::string_view readable)
{
    const bool original = OriginalEndsSentence(originalReadable);
    const bool translation = TranslationEndsSentence(readable);
    if (original && !translation) return "the original ends a sentence, the translation does not";
    if (translation && !original) return "the translation ends a sentence, the original does not";
    return std::nullopt;
}

// One line can give several messages: for 本当？ translated as "Правда" both the sentence end and the
// question are missing.
std::vector<std::string> PunctuationProblems(std::string_view originalReadable, std::string_view readable)
{
    std::vector<std::string> problems;
    if (std::optional<std::string> end = SentenceEndProblem(originalReadable, readable))
        problems.push_back(std::move(*end));
    // Each side has its own set of closing marks to look behind; 】 and 〉, for one, are skipped
    // only in the original.
    const std::u32string original = FinalMarks(originalReadable, kOriginalClosings);
    const std::u32string translation = FinalMarks(readable, kClosingMarks);
    const bool originalAsks = Holds(original, U'?', U'？');
    const bool translationAsks = Holds(translation, U'?', U'？');
    if (originalAsks && !translationAsks) problems.emplace_back("the original asks (？), the translation does not");
    if (translationAsks && !originalAsks) problems.emplace_back("the translation asks (?), the original does not");
    const bool originalExclaims = Holds(original, U'!', U'！');
    const bool translationExclaims = Holds(translation, U'!', U'！');
    if (originalExclaims && !translationExclaims)
        problems.emplace_back("the original exclaims (！), the translation does not");
    if (translationExclaims && !originalExclaims)
        problems.emplace_back("the translation exclaims (!), the original does not");
    return problems;
}

std::optional<std::string> NumbersProblem(std::string_view originalReadable, std::string_view readable)
{
    const std::vector<std::string> original = Numbers(originalReadable);
    const std::vector<std::string> translation = Numbers(readable);
    if (original == translation) return std::nullopt;
    return "numbers differ: the original has " + Listed(original) + "; the translation " + Listed(translation);
}

// The two limits are independent and both can be reported. The first counts characters of the
// readable text, the second units of the stored text.
std::vector<std::string> LengthProblems(const TranslationRun& run, std::optional<std::size_t> maxCharacters,
                                        bool againstOriginal)
{
    std::vector<std::string> problems;
    const std::size_t characters = CodePointCount(run.readable);
    if (maxCharacters && characters > *maxCharacters) {
        problems.push_back("the translation has " + std::to_string(characters) + " characters, more than " +
                           std::to_string(*maxCharacters));
    }
    if (!againstOriginal) return problems;
    const std::size_t units = UnitCount(run.text);
    const std::size_t originalUnits = UnitCount(run.originalText);
    // Exactly twice passes: an original of 3 units allows 6, and 7 are reported. An empty original
    // allows 0, so a translation with any bytes is reported.
    if (units > 2 * originalUnits) {
        problems.push_back("the translation takes " + std::to_string(units) +
                           " units, more than twice the original's " + std::to_string(originalUnits));
    }
    return problems;
}

}  // namespace orvane
