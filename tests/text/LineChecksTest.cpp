/*
 * Checks the tests a translated line must pass: brackets, leftover Japanese quotes, sentence ends,
 * blanks, spelling and length. The first three work on readable UTF-8 text. Blanks and words are
 * read from stored bytes, written in hex, because the meaning of a 0x20 depends on its place in a
 * two-byte unit. Spelling builds on the same word pieces and asks a small fake dictionary about
 * them. In most tables an empty string or list means that no problem is expected.
 */
#include "text/BlankCheck.h"
#include "text/LineChecks.h"
#include "text/SpellingCheck.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using Messages = std::vector<std::string>;

struct BracketCase {
    const char* text;
    const char* problem;  // "" for none
};

class Brackets : public ::testing::TestWithParam<BracketCase> {};

// Only the first problem is reported: in "«(Да»" the sign » meets the open ( and is named, and
// nothing is said of « also staying open.
TEST_P(Brackets, NameTheFirstPairThatDoesNotClose)
{
    const std::optional<std::string> problem = BracketProblem(GetParam().text);
    EXPECT_EQ(problem.value_or(""), GetParam().problem) << GetParam().text;
}

// A closing sign must match the innermost open one, so in "«Да “нет» ”" the » is reported against
// “. The straight quote has one form for both ends: it closes when one is open and opens
// otherwise.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, Brackets,
    ::testing::Values(BracketCase{"«Да», — сказал он (тихо).", ""}, BracketCase{"«Да “нет”»", ""},
                      BracketCase{"\"Да\" и \"нет\"", ""}, BracketCase{"「はい」『いいえ』（笑）", ""},
                      BracketCase{"«Да", "« is not closed"}, BracketCase{"Да»", "» closes nothing"},
                      BracketCase{"«Да “нет» ”", "» closes “"}, BracketCase{"\"Да", "\" is not closed"},
                      BracketCase{"（Да", "（ is not closed"}, BracketCase{"(Да)) ", ") closes nothing"},
                      BracketCase{"«(Да»", "» closes ("}, BracketCase{"", ""}));

// These quotes are a problem even when they pair properly, unlike in BracketProblem. "『Да』" holds
// two of them, and the message names the first.
TEST(JapaneseQuotes, AreNamedWhereverTheyAreLeft)
{
    EXPECT_EQ(JapaneseQuotesProblem("«Да»"), std::nullopt);
    EXPECT_EQ(JapaneseQuotesProblem("Да」"), "Japanese quotes 」 left in the translation");
    EXPECT_EQ(JapaneseQuotesProblem("『Да』"), "Japanese quotes 『 left in the translation");
}

struct EndCase {
    const char* original;
    const char* translation;
    const char* problem;
};

class SentenceEnds : public ::testing::TestWithParam<EndCase> {};

// Expects the same answer from both sides on whether a sentence ends, not the same sign: "はい！？"
// agrees with "Да?!".
TEST_P(SentenceEnds, MustAgreeBetweenOriginalAndTranslation)
{
    const EndCase c = GetParam();
    EXPECT_EQ(SentenceEndProblem(c.original, c.translation).value_or(""), c.problem) << c.original << " / "
                                                                                      << c.translation;
}

constexpr const char* kOriginalOnly = "the original ends a sentence, the translation does not";
constexpr const char* kTranslationOnly = "the translation ends a sentence, the original does not";

// Closing 」 is itself a sentence end in the original, so "「はい」" wants "«Да.»" and not "«Да»"; the
// Russian » does not count as one. Brackets, quotes and blanks behind the end sign are passed
// over, as in "(Да!)" and "Да. ", the full-width blank included.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, SentenceEnds,
    ::testing::Values(EndCase{"こんにちは。", "Привет.", ""}, EndCase{"こんにちは。", "Привет", kOriginalOnly},
                      EndCase{"こんにちは", "Привет.", kTranslationOnly}, EndCase{"こんにちは", "Привет", ""},
                      EndCase{"「はい」", "«Да.»", ""}, EndCase{"「はい」", "«Да»", kOriginalOnly},
                      EndCase{"はい！？", "Да?!", ""}, EndCase{"……", "...", ""}, EndCase{"はい…", "Да…", ""},
                      EndCase{"はい。　", "Да. ", ""}, EndCase{"はい？", "Да？", ""}, EndCase{"はい！", "(Да!)", ""},
                      EndCase{"はい", "Да!\" ", kTranslationOnly}, EndCase{"", "", ""}));

struct BlankCase {
    const char* what;
    // Bytes that stand before the text. Their number decides where units begin: after the seven
    // bytes of "[Bob]:x" the text's first byte is the second half of a unit.
    const char* tag;
    const char* text;
    // Compared in order: leading, trailing, doubled.
    Messages problems;
};

class Blanks : public ::testing::TestWithParam<BlankCase> {};

// A 0x20 that shares a unit with a Russian letter is layout and not a blank. In c4 ee, ec 20, 81
// 40, ec e8, f0 20 only 81 40 shows, so "Дом мир" has one blank; with 20 20 in its place the unit
// shows two and is reported. A text of blanks alone is reported once, as leading.
TEST_P(Blanks, AreCountedAsThePageShowsThem)
{
    EXPECT_EQ(BlankProblems(Hex(GetParam().tag), Hex(GetParam().text)), GetParam().problems) << GetParam().what;
}

// Д c4, а e0, м ec, ы fb, о ee, и e8, р f0, я ff.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, Blanks,
    ::testing::Values(
        BlankCase{"a full-width blank between Russian words", "", "c4 e0 81 40 ec fb", {}},
        BlankCase{"a blank unit between words reads as two blanks", "", "c4 e0 20 20 ec fb", {"doubled blank"}},
        BlankCase{"a blank behind a letter is layout", "", "c4 ee ec 20 81 40 ec e8 f0 20", {}},
        BlankCase{"the pad at the end", "", "c4 e0 2e 20", {}},
        BlankCase{"blanks behind letters at the end", "", "c0 20 c1 20", {}},
        BlankCase{"the lead-byte rule's blank before я", "", "ec ee 20 ff", {}},
        BlankCase{"the lead-byte rule's blank at the start", "", "20 ff ee 20", {}},
        BlankCase{"a half-width blank after a comma", "", "c4 e0 2c 20 ec fb", {}},
        BlankCase{"a blank unit at the start", "", "20 20 c4 e0", {"leading blank"}},
        BlankCase{"a blank before the pad", "", "c4 e0 2e 20 20 20", {"trailing blank"}},
        BlankCase{"two blanks Fit keeps as typed", "", "c4 ee ec 20 20 20 ec e8 f0 20", {"doubled blank"}},
        BlankCase{"two full-width blanks", "", "c4 e0 81 40 81 40 ec fb", {"doubled blank"}},
        BlankCase{"half-width blanks between ASCII words", "", "6f 6b 20 20 67 6f", {"doubled blank"}},
        BlankCase{"a comma's blank and a blank unit", "", "c4 e0 2c 20 20 20 ec fb", {"doubled blank"}},
        BlankCase{"a full-width blank and a blank unit", "", "c4 e0 81 40 20 20 ec fb", {"doubled blank"}},
        BlankCase{"all three", "", "20 20 c4 e0 2c 20 20 20 ec fb 2e 20 20 20", {"leading blank", "trailing blank",
                                                                              "doubled blank"}},
        BlankCase{"blanks only", "", "20 20", {"leading blank"}},
        BlankCase{"the first byte after an odd tag is a unit's second", "'[Bob]:x'", "20 c4 e0 20",
                  {"leading blank", "trailing blank"}},
        BlankCase{"a blank behind a letter that ends an odd tag", "'[Bob]:' c0", "20 c4 e0", {}}));

struct WordsCase {
    const char* what;
    const char* text;
    // Each word is a list of pieces. More than one piece means that the bytes leave open whether a
    // blank was typed between them.
    std::vector<WordPieces> words;
};

class WordsAsTyped : public ::testing::TestWithParam<WordsCase> {};

// The empty tag makes the text start on a unit boundary.
TEST_P(WordsAsTyped, AreReadFromTheStoredUnits)
{
    EXPECT_EQ(RussianWords({}, Hex(GetParam().text)), GetParam().words) << GetParam().what;
}

// The unit 20 ff may be a padded я inside a word or a blank before a new one, so ec ee 20 ff gives
// one word with the pieces "мо" and "я". The code 84 91 leaves no such doubt, and "взять" comes
// out whole. Kana or kanji next to letters void the word: of "Даあмы  вы" only "вы" remains,
// whereas a sign such as 「 merely ends it.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, WordsAsTyped,
    ::testing::Values(WordsCase{"я behind a unit 0x20 0xFF is a piece of its own", "ec ee 20 ff", {{"мо", "я"}}},
                      WordsCase{"such a unit after a sign", "'. ' 20 ff", {{"я"}}},
                      WordsCase{"a hyphen inside a word", "ea f2 ee 2d f2 ee", {{"кто-то"}}},
                      WordsCase{"a hyphen laid out between blanks", "ea f2 ee 20 2d 20 f2 ee", {{"кто"}, {"то"}}},
                      WordsCase{"Latin and signs end words", "'Ok, ' c4 e0 2e 20", {{"Да"}}},
                      WordsCase{"a Shift-JIS sign ends a word", "c4 e0 81 75 ec fb 81 76", {{"Да"}, {"мы"}}},
                      WordsCase{"letters beside a kana are no word", "c4 e0 82 a0 ec fb 20 20 e2 fb", {{"вы"}}},
                      WordsCase{"a kanji whose bytes read as letters", "e9 eb 82 cc 20 20 e5 4b e5 4e", {}},
                      WordsCase{"hyphens at the ends", "2d c4 e0 2d", {{"Да"}}},
                      WordsCase{"Ё and ё", "a8 eb ea e0 20 b8 e6", {{"Ёлка"}, {"ёж"}}},
                      WordsCase{"Fit's lone letters in code page 932", "e2 e7 84 91 f2 fc 81 40 84 46 84 76 84 60 84 80",
                                {{"взять"}, {"ЁёЯо"}}},
                      WordsCase{"a full-width blank between words", "c4 ee ec 20 81 40 ec e8 f0 20", {{"Дом"}, {"мир"}}},
                      WordsCase{"nothing", "", {}}));

// A dictionary of a few words.
class FewWords : public Speller {
public:
    bool IsKnown(const std::string& word) override
    {
        return word == "моя" || word == "утро" || word == "яблоко" || word == "я";
    }
    // One fixed suggestion is enough, as the test looks only at how it is worded into the message.
    std::vector<std::string> Suggest(const std::string&) override { return {"утро"}; }
};

TEST(SpellingCheck, JoinsPiecesWhereTheDictionaryKnowsTheJoinedWord)
{
    FewWords speller;
    SpellingCheck check(speller);
    // "мо" is unknown by itself, so this passes only if the joined word is tried.
    EXPECT_EQ(check.Problems({}, Hex("ec ee 20 ff")), Messages{});                    // моя
    // The joined "утрояблоко" is unknown, so the pieces are looked up one by one and both are
    // found.
    EXPECT_EQ(check.Problems({}, Hex("f3 f2 f0 ee 20 ff e1 eb ee ea ee")), Messages{});  // утро яблоко
    // Neither the joined word nor "утра" is known, and only the unknown piece is reported, not
    // "яблоко".
    EXPECT_EQ(check.Problems({}, Hex("f3 f2 f0 e0 20 ff e1 eb ee ea ee")),             // утра яблоко
              Messages{"unknown word \"утра\" (perhaps: утро)"});
}

// Only the sizes matter to the length checks; the byte values are filler, and the readable text is
// set apart from them so that each limit can be tested alone.
TranslationRun LengthRun(std::size_t originalBytes, std::size_t textBytes, std::string readable)
{
    TranslationRun run;
    run.originalText.assign(originalBytes, 0x82);
    run.text.assign(textBytes, 0xE0);
    run.readable = std::move(readable);
    return run;
}

// Six original bytes are 3 units, so up to 6 units or 12 bytes are allowed. An odd byte count is
// rounded up: 13 bytes are 7 units. Without a character limit only the units are checked, so 14
// characters bring one message. An original of no bytes allows no units, and "аб" against a limit
// of 1 then breaks both rules.
TEST(Length, CountsReadableCharactersAgainstTheLimitAndUnitsAgainstTwiceTheOriginal)
{
    EXPECT_EQ(LengthProblems(LengthRun(6, 12, "абвгде"), 6), Messages{});
    EXPECT_EQ(LengthProblems(LengthRun(6, 12, "абвгдеж"), 6),
              Messages{"the translation has 7 characters, more than 6"});
    EXPECT_EQ(LengthProblems(LengthRun(6, 13, "абв"), std::nullopt),
              Messages{"the translation takes 7 units, more than twice the original's 3"});
    EXPECT_EQ(LengthProblems(LengthRun(6, 14, "абвгдежзийклмн"), std::nullopt),
              Messages{"the translation takes 7 units, more than twice the original's 3"});
    EXPECT_EQ(LengthProblems(LengthRun(0, 2, "аб"), 1).size(), 2u);
}

}  // namespace
}  // namespace orvane
