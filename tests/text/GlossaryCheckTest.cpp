// The glossary check: a term of the original whose translation is missing
// from the run's translation in every form Russian gives it.
#include <gtest/gtest.h>

#include "text/GlossaryCheck.h"
#include "text/RussianWords.h"
#include "text/TranslationChecks.h"

namespace orvane {
namespace {

TEST(RussianWords, WordsAreLowerCaseWithYoReadAsYe)
{
    // The hyphen separates words, so "Сёта-кун" gives two. With ё turned into е, a translator may
    // write either letter and still match the glossary.
    const std::vector<std::u32string> words = ComparableWords("«Сёта-кун», ЁЛКА и tree2!");
    EXPECT_EQ(words, (std::vector<std::u32string>{U"сета", U"кун", U"елка", U"и", U"tree2"}));
}

TEST(RussianWords, FormsShareAllButTwoLettersOfLongWordsOrAddAtMostTwoToShortOnes)
{
    struct Case {
        const char* word;
        const char* expected;
        bool form;
    };
    // "Тихи" keeps four of the six letters of "Тихиро" and passes, "Тих" keeps three and fails.
    // "Сёмой" shares only two letters with "Сёта" and fails. "Рэном" adds two letters to "Рэн" and
    // passes, "Рэнова" adds three and fails.
    const Case cases[] = {
        {"Тихиро", "Тихиро", true}, {"Тихирой", "Тихиро", true}, {"Тихи", "Тихиро", true}, {"Тих", "Тихиро", false},
        {"школе", "школа", true},   {"школьный", "школа", true}, {"Сёту", "Сёта", true},   {"Сётой", "Сёта", true},
        {"Сета", "Сёта", true},     {"Сёмой", "Сёта", false},    {"Кэю", "Кэй", true},     {"Кэем", "Кэй", true},
        {"Кэйко", "Кэй", false},    {"Рэн", "Рэн", true},        {"Рэном", "Рэн", true},   {"Рэнова", "Рэн", false},
    };
    for (const Case& c : cases) {
        const std::vector<std::u32string> word = ComparableWords(c.word);
        const std::vector<std::u32string> expected = ComparableWords(c.expected);
        // The word from the text comes first, the glossary's word second. Each entry holds one
        // word, and at() throws if the splitting finds none.
        EXPECT_EQ(IsFormOf(word.at(0), expected.at(0)), c.form) << c.word << " / " << c.expected;
    }
}

// A run that the check will look at: its status is Translated and its line is 1. Tests that need
// another status or line overwrite them.
TranslationRun Translated(const std::string& original, const std::string& translation)
{
    TranslationRun run;
    run.script = "a01.scr";
    run.line = 1;
    run.status = RunStatus::Translated;
    run.originalReadable = original;
    run.readable = translation;
    return run;
}

// Two entries share the term 翔太, so both translations count for it. The third has a translation of
// two words.
const Glossary kGlossary = {
    {"翔太", "Сёта", ""},
    {"翔太", "Шота", "in the first chapter"},
    {"駅前", "Привокзальная площадь", ""},
};

TEST(GlossaryCheck, FindsATermWhoseTranslationIsMissing)
{
    const GlossaryCheck check(kGlossary);
    // "Шоута" is no form of "Шота", as the two part after "Шо". The message offers both
    // translations but leaves out the note of the second entry.
    EXPECT_EQ(check.Problems(Translated("翔太は来た。", "Шоута пришёл.")),
              std::vector<std::string>{"翔太 is Сёта or Шота in the glossary"});
    // "площади" alone is not enough: the first word of the two-word translation is missing. 翔太 is
    // not reported, because "Сётой" is a form of "Сёта".
    EXPECT_EQ(check.Problems(Translated("駅前で翔太と。", "На площади с Сётой.")),
              std::vector<std::string>{"駅前 is Привокзальная площадь in the glossary"});
}

TEST(GlossaryCheck, AcceptsAnyTranslationInAnyFormAndIgnoresRunsWithoutTerms)
{
    const GlossaryCheck check(kGlossary);
    EXPECT_TRUE(check.Problems(Translated("翔太は来た。", "Сёта пришёл.")).empty());
    EXPECT_TRUE(check.Problems(Translated("翔太と行く。", "Иду с Сётой.")).empty());
    EXPECT_TRUE(check.Problems(Translated("翔太と行く。", "Иду с ШОТОЙ.")).empty());
    // Both words are inflected and the capital is gone, yet each is still a form of its glossary
    // word.
    EXPECT_TRUE(check.Problems(Translated("駅前で会おう。", "Встретимся на привокзальной площади.")).empty());
    EXPECT_TRUE(check.Problems(Translated("雨だ。", "Дождь.")).empty());
    EXPECT_TRUE(GlossaryCheck({}).Problems(Translated("翔太は来た。", "Кто-то пришёл.")).empty());
}

TEST(GlossaryCheck, NamesAreLookedUpWithoutTheTagsBracketsAndColon)
{
    const std::vector<std::string> both = {"Сёта", "Шота"};
    EXPECT_EQ(GlossaryTranslationsOfName(kGlossary, "［翔太］："), both);
    EXPECT_EQ(GlossaryTranslationsOfName(kGlossary, "[ 翔太] : "), both);
    EXPECT_EQ(GlossaryTranslationsOfName(kGlossary, "翔太"), both);
    EXPECT_TRUE(GlossaryTranslationsOfName(kGlossary, "［千尋］：").empty());
    // A tag with nothing between its brackets finds no entry.
    EXPECT_TRUE(GlossaryTranslationsOfName(kGlossary, "［］：").empty());
}

TEST(GlossaryCheck, RunsInTheTranslationChecksOnTranslatedRunsOnly)
{
    const GlossaryCheck check(kGlossary);
    // The second run also lacks a translation of 翔太, so only its status, set below, keeps it out
    // of the findings.
    std::vector<TranslationRun> runs = {Translated("翔太は来た。", "Он пришёл."),
                                        Translated("翔太は来た。", "翔太は来た。"),
                                        Translated("翔太は来た。", "Сёта пришёл.")};
    runs[1].status = RunStatus::Untranslated;
    // Different line numbers let the finding show which run it came from.
    runs[1].line = 2;
    runs[2].line = 3;
    CheckOptions options;
    options.only = {"glossary"};
    options.glossary = &check;
    const std::vector<Finding> findings = CheckTranslation(runs, options);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].check, "glossary");
    EXPECT_EQ(findings[0].line, 1u);
    // Asking for the check by name without giving it a glossary yields no findings.
    options.glossary = nullptr;
    EXPECT_TRUE(CheckTranslation(runs, options).empty());
}

}  // namespace
}  // namespace orvane
