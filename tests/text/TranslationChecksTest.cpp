#include "text/TranslationChecks.h"

#include "render/ReadableText.h"
#include "text/TypedText.h"

#include "DemoText.h"
#include "FindingPrint.h"
#include "TranslationSample.h"
#include "text/NamePrefix.h"
#include "text/TypedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace orvane {
namespace {

using Findings = std::vector<Finding>;

// A dictionary that knows every word but those it is told are wrong.
class WordListSpeller : public Speller {
public:
    std::map<std::string, std::vector<std::string>> unknown;

    bool IsKnown(const std::string& word) override { return !unknown.contains(word); }
    std::vector<std::string> Suggest(const std::string& word) override
    {
        const auto found = unknown.find(word);
        return found == unknown.end() ? std::vector<std::string>{} : found->second;
    }
};

// The status and readable texts of a run whose bytes a test changed.
void Refresh(TranslationRun& run)
{
    run.status = StatusOfText(run.tag, run.text, run.originalTag, run.originalText);
    run.originalReadable = ReadableText(run.originalText);
    run.readable = ReadableText(run.text);
}

// The full-width form (U+FF01..U+FF5E) of an ASCII sign, in UTF-8.
std::string FullWidthSign(char sign)
{
    const char32_t code = U'\uFF01' + static_cast<char32_t>(sign - '!');
    return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
}

Bytes Joined(std::initializer_list<Bytes> pieces)
{
    Bytes joined;
    for (const Bytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

// The sentence end the run's translation has, as typed (".", "!" or "?"):
// Fit stores a lone sign in its full-width form, so the page reads "．".
std::string EndMark(const TranslationRun& run)
{
    for (const char* mark : {".", "!", "?"}) {
        const std::string fullWidth = FullWidthSign(mark[0]);
        if (run.readable.ends_with(mark) || run.readable.ends_with(fullWidth)) return mark;
    }
    ADD_FAILURE() << "no sentence end in \"" << run.readable << "\"";
    return ".";
}

std::size_t CharacterCount(const std::string& utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Finding FindingAt(const TranslationRun& run, std::string check, std::string message)
{
    return {std::move(check), run.script, run.line, run.address, std::move(message)};
}

// A clean translation: every run translated, consistent and well laid out,
// every eighth one neutral, spread over three scripts.
class TranslationChecks : public ::testing::Test {
protected:
    TranslationChecks() : runs(demo::MakeTranslationSample({.runs = 48, .scripts = 3, .neutralEvery = 8}))
    {
        speller.unknown["Превет"] = {"Привет", "Пресвет", "Перевет", "Прелет"};
        options.maxCharacters = 60;
        options.speller = &speller;
    }

    Findings Check() const { return CheckTranslation(runs, options); }

    std::vector<TranslationRun> runs;
    WordListSpeller speller;
    CheckOptions options;
};

TEST_F(TranslationChecks, FindNothingInACleanTranslation)
{
    EXPECT_EQ(Check(), Findings{});
}

TEST_F(TranslationChecks, FindOnlyTheUntranslatedRunsOfAnUntouchedGame)
{
    runs = demo::MakeTranslationSample({.runs = 48, .scripts = 3, .translatedPercent = 0, .neutralEvery = 8});
    Findings expected;
    for (const TranslationRun& run : runs) {
        if (run.status == RunStatus::Untranslated) expected.push_back(FindingAt(run, "untranslated", "not translated"));
    }
    EXPECT_EQ(expected.size(), 42u);
    EXPECT_EQ(Check(), expected);
}

TEST_F(TranslationChecks, FindOnlyTheMixedRunsOfAHalfDoneGame)
{
    runs = demo::MakeTranslationSample(
        {.runs = 48, .scripts = 3, .translatedPercent = 0, .mixedPercent = 100, .neutralEvery = 8});
    Findings expected;
    for (const TranslationRun& run : runs) {
        if (run.status == RunStatus::Mixed) {
            expected.push_back(FindingAt(run, "mixed", "Japanese letters are left in the translation"));
        }
    }
    EXPECT_EQ(expected.size(), 42u);
    EXPECT_EQ(Check(), expected);
}

// One fault planted in one run of the clean translation; `plant` changes the
// runs and returns the message the fault must be reported with.
struct PlantedFault {
    const char* check;
    std::size_t run;
    std::function<std::string(std::vector<TranslationRun>& runs, TranslationRun& run)> plant;
};

class PlantedFaults : public TranslationChecks, public ::testing::WithParamInterface<PlantedFault> {};

TEST_P(PlantedFaults, AreFoundExactlyAndByTheirCheckAlone)
{
    TranslationRun& run = runs[GetParam().run];
    const std::string message = GetParam().plant(runs, run);
    Refresh(run);
    EXPECT_EQ(Check(), Findings{FindingAt(run, GetParam().check, message)});
}

// Run 5 is Haruto's (the sample's speakers take turns, every fourth run has
// none) and neither it nor runs 10 and 15 is neutral.
INSTANTIATE_TEST_SUITE_P(
    TranslationChecks, PlantedFaults,
    ::testing::Values(
        PlantedFault{"untranslated", 5,
                     [](auto&, TranslationRun& run) {
                         run.text = run.originalText;
                         return "not translated";
                     }},
        PlantedFault{"mixed", 5,
                     [](auto&, TranslationRun& run) {
                         run.text = Joined({demo::RussianText("Утро снег"), demo::ShiftJis("ちょっと"),
                                            demo::RussianText(" море" + EndMark(run))});
                         return "Japanese letters are left in the translation";
                     }},
        PlantedFault{"inconsistent", 10,
                     [](std::vector<TranslationRun>& runs, TranslationRun& run) {
                         run.originalText = runs[5].originalText;
                         return "the same original becomes \"" + runs[5].readable.substr(0, runs[5].readable.find_last_not_of(' ') + 1) +
                                "\" in 1 other run";
                     }},
        PlantedFault{"speaker", 5,
                     [](std::vector<TranslationRun>& runs, TranslationRun& run) {
                         run.tag = BuildNamePrefix(EncodeTypedText("Харута", "test"));
                         const auto others = std::count_if(runs.begin(), runs.end(), [&](const TranslationRun& r) {
                             return r.originalTag == run.originalTag;
                         });
                         return "the speaker tag \"［ハルト］：\" becomes \"[ Харуто] : \" in " + std::to_string(others - 1) +
                                " other runs";
                     }},
        PlantedFault{"brackets", 5,
                     [](auto&, TranslationRun& run) {
                         run.text = demo::RussianText("Утро (снег" + EndMark(run));
                         return "( is not closed";
                     }},
        PlantedFault{"quotes-style", 5,
                     [](auto&, TranslationRun& run) {
                         run.text = Joined({demo::RussianText("Утро "), demo::ShiftJis("「"), demo::RussianText("снег"),
                                            demo::ShiftJis("」"), demo::RussianText(EndMark(run))});
                         return "Japanese quotes 「 left in the translation";
                     }},
        PlantedFault{"punctuation", 5,
                     [](auto&, TranslationRun& run) {
                         run.text = demo::RussianText("Утро снег море");
                         return "the original ends a sentence, the translation does not";
                     }},
        PlantedFault{"spaces", 5,
                     [](auto&, TranslationRun& run) {
                         run.text = demo::RussianText(" Утро снег" + EndMark(run));
                         return "leading blank";
                     }},
        PlantedFault{"length", 5,
                     [](auto&, TranslationRun& run) {
                         run.originalText = demo::ShiftJis("はい。");
                         run.text = demo::RussianText("Да, конечно.");
                         return "the translation takes 7 units, more than twice the original's 3";
                     }},
        PlantedFault{"length", 5,
                     [](std::vector<TranslationRun>& runs, TranslationRun& run) {
                         // Four of the sample's sentences: three can stay under 60 characters.
                         run.originalText = Joined({run.originalText, runs[10].originalText, runs[15].originalText,
                                                    runs[10].originalText});
                         run.text = Joined({run.text, runs[10].text, runs[15].text, runs[10].text});
                         const std::size_t characters = CharacterCount(ReadableText(run.text));
                         return "the translation has " + std::to_string(characters) + " characters, more than 60";
                     }},
        PlantedFault{"spelling", 5,
                     [](auto&, TranslationRun& run) {
                         run.text = demo::RussianText("Превет снег" + EndMark(run));
                         return "unknown word \"Превет\" (perhaps: Привет, Пресвет, Перевет)";
                     }},
        PlantedFault{"unshowable", 5, [](auto&, TranslationRun& run) {
                         // Stored as typed: the blank behind "р" shares its unit, and the page drops it.
                         run.text = Joined({EncodeTypedText("Утр снег", "test"), EncodeTypedText(EndMark(run) + " ", "test")});
                         return "unit " + std::to_string(run.tag.size() / 2 + 2) +
                                " (f0 20): a blank or sign behind a letter in one unit: the page does not show it";
                         }}));

// Hand-built runs: a Japanese original and its Russian translation.
TranslationRun Translated(std::string script, std::uint32_t line, std::string_view original, std::string_view russian)
{
    TranslationRun run;
    run.script = std::move(script);
    run.line = line;
    run.address = line * 0x10;
    run.originalText = EncodeTypedText(original, "test");
    run.text = demo::RussianText(russian);
    Refresh(run);
    return run;
}

TEST_F(TranslationChecks, TheMostCommonTranslationOfAnOriginalIsTheIntendedOne)
{
    runs = {Translated("a01.scr", 1, "はい。", "Да."), Translated("a01.scr", 2, "はい。", "Ага."),
            Translated("a01.scr", 3, "はい。", "Ага."), Translated("a01.scr", 4, "はい。", "Угу."),
            Translated("a01.scr", 5, "いいえ。", "Нет."), Translated("a01.scr", 6, "いいえ。", "Не-а.")};
    options.only = {"inconsistent"};
    EXPECT_EQ(Check(), (Findings{FindingAt(runs[0], "inconsistent", "the same original becomes \"Ага．\" in 2 other runs"),
                                 FindingAt(runs[3], "inconsistent", "the same original becomes \"Ага．\" in 2 other runs"),
                                 FindingAt(runs[5], "inconsistent", "the same original becomes \"Нет．\" in 1 other run")}));
}

TEST_F(TranslationChecks, ASpeakerTagLeftAsItWasIsOneOfTheWaysToRenameIt)
{
    for (TranslationRun& run : runs) {
        if (run.line == 3 && run.script == "a01.scr") run.tag = run.originalTag;
    }
    const TranslationRun& untouched = runs[2];
    options.only = {"speaker"};
    const Findings findings = Check();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, untouched.line);
    EXPECT_TRUE(findings[0].message.starts_with("the speaker tag \"" + ReadableText(untouched.originalTag) + "\" becomes \"[ "))
        << findings[0].message;
}

TEST_F(TranslationChecks, FindingsComeByScriptInInputOrderThenLineThenCheck)
{
    runs = {Translated("b01.scr", 2, "はい。", "Да («нет"), Translated("b01.scr", 1, "はい", "Да."),
            Translated("a01.scr", 1, "いいえ。", "Нет.")};
    runs.push_back(runs.back());
    runs.back().status = RunStatus::Untranslated;
    runs.back().line = 0;
    runs.back().script = "c01.scr";
    const Findings findings = Check();
    std::vector<std::string> order;
    for (const Finding& finding : findings) order.push_back(finding.script + ":" + std::to_string(finding.line) + ":" + finding.check);
    EXPECT_EQ(order, (std::vector<std::string>{"b01.scr:1:punctuation", "b01.scr:2:brackets", "b01.scr:2:punctuation",
                                               "c01.scr:0:untranslated"}));
}

TEST_F(TranslationChecks, OnlyTheChecksAskedForRun)
{
    runs = {Translated("b01.scr", 2, "はい。", "Да («нет"), Translated("b01.scr", 1, "はい", "Да.")};
    options.only = {"brackets", "spaces"};
    EXPECT_EQ(Check(), Findings{FindingAt(runs[0], "brackets", "( is not closed")});
    options.only = {"spelling"};
    options.speller = nullptr;
    EXPECT_EQ(Check(), Findings{});
}

TEST_F(TranslationChecks, KnowTheirOwnNames)
{
    for (const std::string_view name : check::kAll) EXPECT_TRUE(IsCheckName(name)) << name;
    EXPECT_FALSE(IsCheckName("grammar"));
}

}  // namespace
}  // namespace orvane
