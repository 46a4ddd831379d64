/*
 * Tests the checks that judge a single line of translation, alone or against its original. Most of
 * them are functions from text to messages and run over tables: an optional string where only the
 * first problem is named, a list where several can be. Spelling also needs a dictionary, which
 * FewWords and CountedWords stand in for; they count the questions put to them, so the tests can
 * see that a word is not looked up twice.
 */
#include "text/LineChecks.h"
#include "text/QuoteStyle.h"
#include "text/SpaceCheck.h"
#include "text/SpellingCheck.h"
#include "text/WordChecks.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace orvane {
namespace {

using Messages = std::vector<std::string>;

struct BracketCase {
    const char* text;
    const char* problem;  // "" for none
};

class Brackets : public ::testing::TestWithParam<BracketCase> {};

TEST_P(Brackets, NameTheFirstPairThatDoesNotClose)
{
    const std::optional<std::string> problem = BracketProblem(GetParam().text);
    // The table writes "no problem" as "", and value_or turns an empty optional into the same
    // text.
    EXPECT_EQ(problem.value_or(""), GetParam().problem) << GetParam().text;
}

// The innermost open sign has to close first: in "«Да “нет» ”" the » arrives while “ is open,
// hence "» closes “". The sign “ opens after « but closes after „, and the straight quote does
// both, so two of them make a pair and one is left open.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, Brackets,
    ::testing::Values(BracketCase{"«Да», — сказал он (тихо).", ""}, BracketCase{"«Да “нет”»", ""},
                      BracketCase{"«Да „нет“»", ""}, BracketCase{"„Да", "„ is not closed"},
                      BracketCase{"\"Да\" и \"нет\"", ""}, BracketCase{"「はい」『いいえ』（笑）", ""},
                      BracketCase{"«Да", "« is not closed"}, BracketCase{"Да»", "» closes nothing"},
                      BracketCase{"«Да “нет» ”", "» closes “"}, BracketCase{"\"Да", "\" is not closed"},
                      BracketCase{"（Да", "（ is not closed"}, BracketCase{"(Да)) ", ") closes nothing"},
                      BracketCase{"«(Да»", "» closes ("}, BracketCase{"", ""}));

TEST(JapaneseQuotes, AreNamedWhereverTheyAreLeft)
{
    EXPECT_EQ(JapaneseQuotesProblem("«Да»"), std::nullopt);
    // Only the quote is named, not the text around it. With a pair, as in the next line, the
    // message names just the first one.
    EXPECT_EQ(JapaneseQuotesProblem("Да」"), "Japanese quotes 」 left in the translation");
    EXPECT_EQ(JapaneseQuotesProblem("『Да』"), "Japanese quotes 『 left in the translation");
}

struct EndCase {
    const char* original;
    const char* translation;
    // "" when both sides agree, otherwise one of the two messages below.
    const char* problem;
};

class SentenceEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(SentenceEnds, MustAgreeBetweenOriginalAndTranslation)
{
    const EndCase c = GetParam();
    EXPECT_EQ(SentenceEndProblem(c.original, c.translation).value_or(""), c.problem)
        << c.original << " / " << c.translation;
}

// These texts are compared word for word with the check's messages, so a change of wording there
// has to be made here too.
constexpr const char* kOriginalOnly = "the original ends a sentence, the translation does not";
constexpr const char* kTranslationOnly = "the translation ends a sentence, the original does not";

// Closing quotes, brackets and blanks after the mark are passed over, so "«Да.»" and "(Да!)" end a
// sentence. A closing Japanese quote ends one even without a mark: "「はい」" wants "«Да.»", and
// "«Да»" is reported. Dots count like a full stop, and two empty texts agree.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, SentenceEnds,
    ::testing::Values(EndCase{"こんにちは。", "Привет.", ""}, EndCase{"こんにちは。", "Привет", kOriginalOnly},
                      EndCase{"こんにちは", "Привет.", kTranslationOnly}, EndCase{"こんにちは", "Привет", ""},
                      EndCase{"「はい」", "«Да.»", ""}, EndCase{"「はい」", "«Да»", kOriginalOnly},
                      EndCase{"はい！？", "Да?!", ""}, EndCase{"……", "...", ""}, EndCase{"はい…", "Да…", ""},
                      EndCase{"はい。　", "Да. ", ""}, EndCase{"はい？", "Да？", ""}, EndCase{"はい！", "(Да!)", ""},
                      EndCase{"はい", "Да!\" ", kTranslationOnly}, EndCase{"", "", ""}));

// The punctuation check's cases beyond the sentence end.
struct PunctuationCase {
    const char* original;
    const char* translation;
    // A list, since one pair of texts can break several rules; the sentence-end message comes
    // before the one about the question mark.
    Messages problems;
};

class Punctuation : public ::testing::TestWithParam<PunctuationCase> {};

TEST_P(Punctuation, AsksAndExclaimsWhereTheOriginalDoes)
{
    const PunctuationCase c = GetParam();
    EXPECT_EQ(PunctuationProblems(c.original, c.translation), c.problems) << c.original << " / " << c.translation;
}

// A question mark counts even with dots behind it, so "本当？……" agrees with "Правда?..". A
// translation without an end mark fails twice against "本当？": it neither ends the sentence nor
// asks.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, Punctuation,
    ::testing::Values(PunctuationCase{"本当？", "Правда?", {}}, PunctuationCase{"本当！？", "Правда?!", {}},
                      PunctuationCase{"「本当？」", "«Правда?»", {}}, PunctuationCase{"本当？……", "Правда?..", {}},
                      PunctuationCase{"本当？", "Правда.", {"the original asks (？), the translation does not"}},
                      PunctuationCase{"本当。", "Правда?", {"the translation asks (?), the original does not"}},
                      PunctuationCase{"やめて！", "Хватит.", {"the original exclaims (！), the translation does not"}},
                      PunctuationCase{"本当？", "Правда?!", {"the translation exclaims (!), the original does not"}},
                      PunctuationCase{"本当？",
                                      "Правда",
                                      {"the original ends a sentence, the translation does not",
                                       "the original asks (？), the translation does not"}},
                      PunctuationCase{"はい", "Да", {}}));

TEST(Numbers, AreTheOriginalsInAnyOrderAndWidth)
{
    // The full-width ３ equals 3, and the order may differ, because Russian often turns the
    // sentence round.
    EXPECT_EQ(NumbersProblem("３時に10人", "10 человек в 3 часа"), std::nullopt);
    // A number written as a kanji is not counted, so the translation may spell it out as a word.
    EXPECT_EQ(NumbersProblem("三時", "В три часа"), std::nullopt);
    // The message puts 10 before 3 although the original has 3 first, so it does not follow the
    // order of the text.
    EXPECT_EQ(NumbersProblem("３時に10人", "10 человек в 4 часа"),
              "numbers differ: the original has 10, 3; the translation 10, 4");
    // Numbers are compared whole, so a lost zero is found: 2005 against 205.
    EXPECT_EQ(NumbersProblem("２００５年", "В 205 году"), "numbers differ: the original has 2005; the translation 205");
    EXPECT_EQ(NumbersProblem("はい", "Да, 1"), "numbers differ: the original has none; the translation 1");
}

struct SpaceCase {
    const char* typed;
    // In the order of the check: leading, trailing and doubled blanks, then blanks before and
    // after signs.
    Messages problems;
};

class Spaces : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(Spaces, AreFoundInTheTextAsTyped)
{
    EXPECT_EQ(SpaceProblems(GetParam().typed), GetParam().problems) << GetParam().typed;
}

// The wide blank U+3000 and the tab count as blanks, and a blank with a wide one behind it is
// doubled. A text of blanks only has no problem. In "Что ?!" only the question mark is named, as
// the next sign has no blank before it. The blank before a dash is proper and passes.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, Spaces,
    ::testing::Values(SpaceCase{"«Да», — сказал он (тихо). Ну… и что?!", {}}, SpaceCase{"", {}}, SpaceCase{"  ", {}},
                      SpaceCase{" Да.", {"leading blank"}}, SpaceCase{"\u3000Да.", {"leading blank"}},
                      SpaceCase{"Да. ", {"trailing blank"}}, SpaceCase{"Да.\t", {"trailing blank"}},
                      SpaceCase{"Да  нет.", {"doubled blank"}}, SpaceCase{"Да \u3000нет.", {"doubled blank"}},
                      SpaceCase{"Да , нет .", {"blank before \",\"", "blank before \".\""}},
                      SpaceCase{"Что ?! Ну …", {"blank before \"?\"", "blank before \"…\""}},
                      SpaceCase{"Он : да ; нет", {"blank before \":\"", "blank before \";\""}},
                      SpaceCase{"( да) « нет» „ ага“", {"blank after \"(\"", "blank after \"«\"", "blank after \"„\""}},
                      SpaceCase{" Да  , нет ",
                                {"leading blank", "trailing blank", "doubled blank", "blank before \",\""}}));

struct WordsCase {
    const char* typed;
    // Views into the typed text, which is a string literal here and so outlives them.
    std::vector<std::string_view> words;
};

class WordsAsTyped : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsAsTyped, AreRunsOfCyrillicLetters)
{
    EXPECT_EQ(RussianWords(GetParam().typed), GetParam().words) << GetParam().typed;
}

// A hyphen between letters joins them into one word, but at the edge of a word it is dropped, so
// "-да-" gives "да". A digit splits "Да5нет" into two words. The word with a Latin letter in it is
// left out whole instead of giving a piece "Д".
INSTANTIATE_TEST_SUITE_P(LineChecks, WordsAsTyped,
                         ::testing::Values(WordsCase{"Моя утро-яблоко, ёж!", {"Моя", "утро-яблоко", "ёж"}},
                                           WordsCase{"кто - то -да-", {"кто", "то", "да"}},
                                           WordsCase{"Ok, Да5нет", {"Да", "нет"}},
                                           WordsCase{"Дa (Latin a) нет", {"нет"}},
                                           WordsCase{"はい、Да「мы」", {"Да", "мы"}}, WordsCase{"", {}}));

TEST(RepeatedWords, AreTheSameWordTwiceWithOnlyBlanksBetween)
{
    EXPECT_EQ(RepeatedWordProblems("Книга на на полке."), Messages{"the word \"на\" twice in a row"});
    // Case is ignored and so is the number of blanks. The message gives the word in lower case and
    // keeps its ё.
    EXPECT_EQ(RepeatedWordProblems("На  на полке, Ёж ёж."),
              (Messages{"the word \"на\" twice in a row", "the word \"ёж\" twice in a row"}));
    EXPECT_EQ(RepeatedWordProblems("The the end"), Messages{"the word \"the\" twice in a row"});
    // A comma, an exclamation mark or a hyphen between the two words makes the repetition
    // deliberate. Three in a row still give one message.
    EXPECT_EQ(RepeatedWordProblems("Да, да. Ну-ну. Нет! Нет! на на на"), Messages{"the word \"на\" twice in a row"});
    EXPECT_EQ(RepeatedWordProblems("Там то, что там."), Messages{});
}

TEST(LatinLetters, AreNamedInsideRussianWordsOnly)
{
    // The literals here mix Latin letters with Cyrillic ones that look the same. Retyping them on
    // a Russian keyboard would remove what is being tested.
    EXPECT_EQ(LatinLetterProblems("сeмь"), Messages{"Latin \"e\" in the Russian word \"сeмь\""});
    EXPECT_EQ(LatinLetterProblems("Сemь pаз и cнова сeмь"),
              (Messages{"Latin \"e\" in the Russian word \"Сemь\"", "Latin \"p\" in the Russian word \"pаз\"",
                        "Latin \"c\" in the Russian word \"cнова\"", "Latin \"e\" in the Russian word \"сeмь\""}));
    // Words wholly in Latin letters are foreign words, not slips, so they pass.
    EXPECT_EQ(LatinLetterProblems("Ok, это OK и Wi-Fi"), Messages{});
    // Each word gives one message: "Дxaу" is named for its x.
    EXPECT_EQ(LatinLetterProblems("Дxaу Kот"),
              (Messages{"Latin \"x\" in the Russian word \"Дxaу\"", "Latin \"K\" in the Russian word \"Kот\""}));
}

struct QuoteCase {
    QuoteStyle style;
    const char* typed;
    // Matches the empty optional through value_or, as in the bracket table.
    const char* problem;  // "" for none
};

class QuoteStyles : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteStyles, AllowTheStylesPairsAndNameTheFirstOther)
{
    EXPECT_EQ(QuoteStyleProblem(GetParam().typed, GetParam().style).value_or(""), GetParam().problem)
        << GetParam().typed;
}

// In the guillemet style, „ “ may stand only inside « », so the same quotes that pass in "«Да
// „нет“ да»" are reported on their own. A lone » passes here, since unclosed pairs belong to the
// bracket check. Japanese quotes pass as well; JapaneseQuotesProblem names those.
INSTANTIATE_TEST_SUITE_P(
    LineChecks, QuoteStyles,
    ::testing::Values(QuoteCase{QuoteStyle::Guillemets, "«Да „нет“ да»", ""},
                      QuoteCase{QuoteStyle::Guillemets, "Он сказал \"да\"", "quote \" where the style is « »"},
                      QuoteCase{QuoteStyle::Guillemets, "„Да“", "quote „ outside « »"},
                      QuoteCase{QuoteStyle::Guillemets, "“Да”", "quote “ where the style is « »"},
                      QuoteCase{QuoteStyle::Guillemets, "«Да» “нет”", "quote “ where the style is « »"},
                      QuoteCase{QuoteStyle::Guillemets, "Да»", ""}, QuoteCase{QuoteStyle::German, "„Да“ и „нет“", ""},
                      QuoteCase{QuoteStyle::German, "«Да»", "quote « where the style is „ “"},
                      QuoteCase{QuoteStyle::English, "“Да”", ""},
                      QuoteCase{QuoteStyle::English, "„Да“", "quote „ where the style is “ ”"},
                      QuoteCase{QuoteStyle::Guillemets, "Да, 「нет」", ""}));

TEST(QuoteStyles, AreNamedAsASettingHoldsThem)
{
    // A round trip through the name: if two styles shared one, at least one of them would not come
    // back.
    for (const QuoteStyle style : {QuoteStyle::Guillemets, QuoteStyle::German, QuoteStyle::English}) {
        EXPECT_EQ(QuoteStyleFromName(QuoteStyleName(style)), style);
    }
    EXPECT_EQ(QuoteStyleName(QuoteStyle::Guillemets), "«»");
    // An unknown name gives no style, so the caller has to choose what to fall back on.
    EXPECT_EQ(QuoteStyleFromName("<<>>"), std::nullopt);
}

// A dictionary of a few words.
class FewWords : public Speller {
public:
    bool IsKnown(const std::string& word) override
    {
        // Counted before the answer, so known and unknown words are both recorded.
        ++asked[word];
        // The list has "еж" but neither "ёж" nor "кто-то", so these pass only if the check also
        // tries е for ё and the parts of a hyphenated word.
        return word == "моя" || word == "утро" || word == "яблоко" || word == "кто" || word == "то" || word == "еж";
    }
    // One suggestion more than the check prints, so the tests show the cut to three.
    std::vector<std::string> Suggest(const std::string&) override { return {"утро", "утра", "утру", "утром"}; }

    std::map<std::string, int> asked;
};

TEST(SpellingCheck, NamesEachUnknownWordOfATextOnceWithThreeSuggestions)
{
    FewWords speller;
    SpellingCheck check(speller);
    EXPECT_EQ(check.Problems("моя утро, яблоко"), Messages{});
    EXPECT_EQ(check.Problems("кто-то ёж"), Messages{});  // parts known; ё written е
    // The unknown word stands twice in this text but gives a single message.
    EXPECT_EQ(check.Problems("утра яблоко утра"), Messages{"unknown word \"утра\" (perhaps: утро, утра, утру)"});
    // A second text gets its own message for the same word, though the dictionary is not asked
    // again, as the count below shows.
    EXPECT_EQ(check.Problems("утра"), Messages{"unknown word \"утра\" (perhaps: утро, утра, утру)"});
    EXPECT_EQ(speller.asked["утра"], 1);
}

// The words every dictionary made for a check was asked about.
struct AskedWords {
    // Guards both fields below, because spellers may be made and asked on several threads.
    std::mutex lock;
    std::map<std::string, int> asked;
    // How often the maker was called.
    int spellers = 0;
};

// Adds each question to a tally shared by all its instances, because the map inherited from
// FewWords sees only the questions put to its own object.
class CountedWords : public FewWords {
public:
    explicit CountedWords(AskedWords& all) : all_(all) {}
    bool IsKnown(const std::string& word) override
    {
        const std::lock_guard guard(all_.lock);
        ++all_.asked[word];
        return FewWords::IsKnown(word);
    }

private:
    // Not owned: the tally must outlive every speller made with it.
    AskedWords& all_;
};

TEST(SpellingCheck, JudgesEveryDistinctWordOnceOverManyTextsAndThreads)
{
    AskedWords all;
    // Takes the lock because the maker may be called from more than one thread.
    SpellerMaker make = [&]() -> std::unique_ptr<Speller> {
        const std::lock_guard guard(all.lock);
        ++all.spellers;
        return std::make_unique<CountedWords>(all);
    };
    // Every text repeats the words of the others: 11 distinct words in all.
    const char* const kEndings[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к"};
    std::vector<std::string> stored;
    for (int text = 0; text < 400; ++text) {
        std::string typed = "утро";
        // Twenty words over ten endings, so each unknown word comes twice in a text. With "утро"
        // that makes 10 + 1 = 11 distinct words.
        for (int word = 0; word < 20; ++word) typed += std::string(" слово") + kEndings[word % 10];
        stored.push_back(typed);
    }
    // The views point into the strings of `stored`, which must not change from here on.
    const std::vector<std::string_view> texts(stored.begin(), stored.end());
    SpellingVerdicts verdicts;
    std::size_t lastDone = 0;
    const auto problems = SpellingProblems(texts, make, 4, verdicts, [&](std::size_t done, std::size_t total) {
        // Progress counts distinct words, 11, and not the 400 texts, and it must not run
        // backwards. lastDone has no lock, so the calls must not overlap.
        EXPECT_GE(done, lastDone);
        EXPECT_EQ(total, 11u);
        lastDone = done;
    });
    EXPECT_EQ(lastDone, 11u);
    ASSERT_EQ(problems.size(), texts.size());
    // Ten messages and not twenty, as a repeated word is reported once per text; "утро" is known
    // and adds none.
    EXPECT_EQ(problems[399].size(), 10u);
    EXPECT_EQ(problems[399][0], "unknown word \"словоа\" (perhaps: утро, утра, утру)");
    EXPECT_EQ(all.asked.size(), 11u);
    // One question per word over all spellers together, although each word stands in all 400
    // texts.
    for (const auto& [word, count] : all.asked) EXPECT_EQ(count, 1) << word;
    // Kept verdicts spare the dictionary: no speller is made for known words.
    all.spellers = 0;
    // The same verdicts go in again. No speller is made, yet the messages are equal, so the
    // verdicts must keep the suggestions as well as the answers.
    EXPECT_EQ(SpellingProblems(texts, make, 4, verdicts), problems);
    EXPECT_EQ(all.spellers, 0);
}

TranslationRun LengthRun(std::size_t originalBytes, std::size_t textBytes, std::string readable)
{
    TranslationRun run;
    // The byte values are only filler: the tests vary the number of bytes, and the readable text
    // is set apart from them.
    run.originalText.assign(originalBytes, 0x82);
    run.text.assign(textBytes, 0xE0);
    run.readable = std::move(readable);
    return run;
}

TEST(Length, CountsReadableCharactersAgainstTheLimitAndUnitsAgainstTwiceTheOriginal)
{
    // Both limits may be reached exactly: 6 characters of 6, and 12 bytes, or 6 units, against an
    // original of 6 bytes, or 3 units.
    EXPECT_EQ(LengthProblems(LengthRun(6, 12, "абвгде"), 6), Messages{});
    EXPECT_EQ(LengthProblems(LengthRun(6, 12, "абвгдеж"), 6),
              Messages{"the translation has 7 characters, more than 6"});
    // An odd byte takes a whole unit: 13 bytes round up to 7 units, one more than twice 3.
    EXPECT_EQ(LengthProblems(LengthRun(6, 13, "абв"), std::nullopt),
              Messages{"the translation takes 7 units, more than twice the original's 3"});
    // Without a character limit the 14 characters are not judged, only the units.
    EXPECT_EQ(LengthProblems(LengthRun(6, 14, "абвгдежзийклмн"), std::nullopt),
              Messages{"the translation takes 7 units, more than twice the original's 3"});
    // Against an empty original even one unit is more than twice zero, and two characters exceed
    // the limit of 1, so both messages come.
    EXPECT_EQ(LengthProblems(LengthRun(0, 2, "аб"), 1).size(), 2u);
}

}  // namespace
}  // namespace orvane
