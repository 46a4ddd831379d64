/*
 * Exercises a speller backed by Hunspell and what is built on it: a speller for one game that also
 * knows the words of the folder's spelling.dic, a stock of spellers made ahead of need, and the
 * check that turns unknown words into messages. Tests of Russian spelling share one loaded
 * dictionary. Tests of loading and encoding write small files into a temporary folder, and where
 * only the calling pattern matters a tiny Speller subclass takes Hunspell's place.
 */
#include "shell/HunspellSpeller.h"
#include "shell/GameSpeller.h"
#include "text/SpellingCheck.h"
#include "text/TranslationChecks.h"

#include "DemoText.h"
#include "FindingPrint.h"
#include "TempDir.h"
#include "TranslationSample.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace orvane {
namespace {

// Debian's Russian dictionary, loaded once for all tests here.
HunspellSpeller& RussianDictionary()
{
    // The static is built on the first call, so a dictionary that cannot be loaded raises its
    // error inside the test that asks for it, not at program start.
    static HunspellSpeller speller(HunspellSpeller::kRussianAffixFile, HunspellSpeller::kRussianDictionaryFile);
    return speller;
}

TEST(HunspellSpeller, KnowsRussianWordsInAnyCaseAndSuggestsForTypos)
{
    HunspellSpeller& speller = RussianDictionary();
    for (const char* word : {"привет", "Привет", "ПРИВЕТ", "ещё", "яблоко", "кто-то"})
        EXPECT_TRUE(speller.IsKnown(word)) << word;
    EXPECT_FALSE(speller.IsKnown("превет"));
    const std::vector<std::string> suggestions = speller.Suggest("превет");
    // Looks for the right word anywhere in the list, because the order and number of suggestions
    // depend on the installed dictionary.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "привет"), suggestions.end());
}

TEST(HunspellSpeller, FindsNoUnknownWordInACleanTranslationNorBesideTheJapaneseLeftInIt)
{
    const std::vector<TranslationRun> runs =
        demo::MakeTranslationSample({.runs = 400, .scripts = 4, .translatedPercent = 60, .mixedPercent = 40});
    CheckOptions options;
    // The sample holds untranslated and mixed runs on purpose. Limiting the run to spelling keeps
    // findings about those out of the comparison with an empty list.
    options.only = {"spelling"};
    options.speller = &RussianDictionary();
    EXPECT_EQ(CheckTranslation(runs, options), std::vector<Finding>{});
}

TEST(HunspellSpeller, NamesAMisspeltWordWithAtMostThreeSuggestions)
{
    SpellingCheck check(RussianDictionary());
    const std::vector<std::string> problems = check.Problems("Превет, снег и превет.");
    ASSERT_EQ(problems.size(), 2u);  // each spelling of a word once
    EXPECT_TRUE(problems[0].starts_with("unknown word \"Превет\" (perhaps: ")) << problems[0];
    // Commas separate the suggestions, so two commas at most means three suggestions at most.
    EXPECT_LE(std::count(problems[0].begin(), problems[0].end(), ','), 2);
    EXPECT_TRUE(problems[1].starts_with("unknown word \"превет\"")) << problems[1];
}

// A KOI8-R dictionary (older Russian ones are): words go in and come out as UTF-8.
TEST(HunspellSpeller, ConvertsToAndFromADictionarysOwnEncoding)
{
    test::TempDir dir;
    // TRY lists the letters Hunspell may put in when it looks for suggestions. With о among them,
    // кит can become кот, as the last expectation wants.
    dir.Write("koi.aff", std::string("SET KOI8-R\nTRY \xCF\xCB\xD4\n"));   // TRY окт
    dir.Write("koi.dic", std::string("2\n\xCB\xCF\xD4\n\xD0\xA3\xD3\n"));  // кот, пёс
    HunspellSpeller speller(dir / "koi.aff", dir / "koi.dic");
    EXPECT_EQ(speller.encoding(), "KOI8-R");
    EXPECT_TRUE(speller.IsKnown("кот"));
    EXPECT_TRUE(speller.IsKnown("пёс"));
    EXPECT_FALSE(speller.IsKnown("кит"));
    // A word that cannot be converted counts as unknown; it raises no error.
    EXPECT_FALSE(speller.IsKnown("日本"));  // no KOI8-R code
    EXPECT_EQ(speller.Suggest("кит"), std::vector<std::string>{"кот"});
}

TEST(HunspellSpeller, RefusesADictionaryThatCannotBeRead)
{
    test::TempDir dir;
    dir.Write("ru.aff", std::string("SET UTF-8\n"));
    try {
        HunspellSpeller speller(dir / "ru.aff", dir / "ru.dic");
        // Without this line the test would also pass if the constructor accepted the missing word
        // list and threw nothing.
        ADD_FAILURE() << "loaded a dictionary without its word list";
    } catch (const InputError& error) {
        EXPECT_EQ(error.file(), dir / "ru.dic");
    }
}

// The team's word list stands beside the dictionary, in every speller made
// for the game, in the forms a word without affixes takes.
TEST(GameSpeller, KnowsTheTeamsWordsFromSpellingDic)
{
    test::TempDir dir;
    // A folder without spelling.dic still gives a speller. That the name is unknown here shows
    // that the later hits come from the team's list.
    EXPECT_FALSE(MakeGameSpeller(dir.path())->IsKnown("Харуто"));
    // The list mixes a CRLF ending, an empty line and a last line without a line break; reading
    // must yield three bare words.
    dir.Write("spelling.dic", std::string("Харуто\r\n\nЮки\nкавай"));
    EXPECT_EQ(ReadTeamWords(dir.path()), (std::vector<std::string>{"Харуто", "Юки", "кавай"}));
    const SpellerMaker make = GameSpellerMaker(dir.path());
    for (const std::unique_ptr<Speller>& speller : {MakeGameSpeller(dir.path()), make(), make()}) {
        for (const char* word : {"Харуто", "ХАРУТО", "Юки", "кавай", "Кавай", "привет"}) {
            EXPECT_TRUE(speller->IsKnown(word)) << word;
        }
        // A listed word brings no inflected forms with it, so a declined name is unknown unless it
        // is listed too.
        EXPECT_FALSE(speller->IsKnown("Харута"));
    }
}

TEST(GameSpeller, RefusesATeamWordListThatIsNotUtf8)
{
    test::TempDir dir;
    // 0xD5 opens a two-byte UTF-8 sequence, but 0xE0 is no continuation byte, so the text is
    // invalid from its first character.
    dir.Write("spelling.dic", std::string("\xD5\xE0\xF0\xF3\xF2\xEE\n"));  // Харуто in Windows-1251
    try {
        ReadTeamWords(dir.path());
        ADD_FAILURE() << "read a word list that is not UTF-8";
    } catch (const InputError& error) {
        EXPECT_EQ(error.file(), dir.path() / "spelling.dic");
    }
}

// Suggestions by edits alone still mend the common slips, and give none for
// a word no edit of which is a word.
TEST(HunspellSpeller, SuggestsByEditsAloneWhenAskedTo)
{
    HunspellSpeller quick(HunspellSpeller::kRussianAffixFile, HunspellSpeller::kRussianDictionaryFile,
                          HunspellSpeller::Suggestions::EditsOnly);
    for (const auto& [typo, word] : {std::pair{"превет", "привет"}, {"сниг", "снег"}, {"пожалуйсто", "пожалуйста"}}) {
        const std::vector<std::string> suggestions = quick.Suggest(typo);
        EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), word), suggestions.end()) << typo;
    }
    // Reaching конечно takes two edits, dropping ь and turning ш into ч, while the typos above are
    // each one letter away from their word.
    EXPECT_EQ(quick.Suggest("коньешно"), std::vector<std::string>{});
    EXPECT_FALSE(RussianDictionary().Suggest("коньешно").empty());
}

// A speller made ahead is handed out first; then new ones are made; one
// that could not be made raises its error where a speller is asked for.
TEST(SpellersMadeAhead, HandOutTheSpellersMadeThenMakeMore)
{
    // Each speller knows just its own number, which lets the test tell which ones were handed out.
    class Numbered : public Speller {
    public:
        explicit Numbered(int number) : number_(number) {}
        bool IsKnown(const std::string& word) override { return word == std::to_string(number_); }
        std::vector<std::string> Suggest(const std::string&) override { return {}; }

    private:
        int number_;
    };
    // Atomic, so that the numbers stay distinct even if the factory runs on several threads at
    // once.
    std::atomic<int> made{0};
    SpellersMadeAhead ahead([&] { return std::make_unique<Numbered>(++made); }, 3);
    const SpellerMaker maker = ahead.Maker();
    std::vector<std::unique_ptr<Speller>> taken;
    for (int at = 0; at < 5; ++at) taken.push_back(maker());
    // Three made ahead plus two made on demand give five; a higher count would mean spellers made
    // and not handed out.
    EXPECT_EQ(made.load(), 5);
    for (int number = 1; number <= 5; ++number) {
        EXPECT_EQ(
            std::count_if(taken.begin(), taken.end(), [&](auto& s) { return s->IsKnown(std::to_string(number)); }), 1);
    }
    // Construction stands outside EXPECT_THROW, so an error raised by the factory while making
    // ahead must be held back until a speller is requested.
    SpellersMadeAhead failing([]() -> std::unique_ptr<Speller> { throw InputError("ru_RU.dic", "cannot be read"); }, 2);
    EXPECT_THROW(failing.Maker()(), InputError);
}

TEST(SpellingCheck, TriesAWordWithYoOnceMoreWithYe)
{
    class YeOnly : public Speller {
    public:
        bool IsKnown(const std::string& word) override { return word == "еще" || word == "Еж"; }
        std::vector<std::string> Suggest(const std::string&) override { return {}; }
    } speller;
    // Both words pass through their е spelling, with the capital kept: ещё is retried as еще and
    // Ёж as Еж.
    SpellingCheck check(speller);
    EXPECT_EQ(check.Problems("ещё Ёж"), std::vector<std::string>{});
    // Neither ёлка nor елка is known, so the message quotes the word as typed. With no suggestions
    // the "perhaps" part is left out.
    EXPECT_EQ(check.Problems("ёлка"), std::vector<std::string>{"unknown word \"ёлка\""});
}

}  // namespace
}  // namespace orvane
