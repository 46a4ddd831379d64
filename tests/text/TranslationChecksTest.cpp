/*
 * Tests CheckTranslation by starting from a sample translation without faults, changing runs or
 * options, and comparing the whole list of findings. Because the list must match exactly, a test
 * shows both that a check finds its fault and that the other active checks stay silent. A run
 * carries the same text as bytes, as readable text and as a status, and these must be brought into
 * step after a change: Type sets the first two, Refresh the status and the original's reading. The
 * later tests build small runs by hand to pin wording, order and grouping.
 */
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
    // A word is wrong if it is a key here, and its value holds the suggestions in the order they
    // are offered. An empty list still makes the word unknown.
    std::map<std::string, std::vector<std::string>> unknown;

    bool IsKnown(const std::string& word) override { return !unknown.contains(word); }
    std::vector<std::string> Suggest(const std::string& word) override
    {
        // Looked up with find, since operator[] would add the word as a key and so make a known
        // word unknown from then on.
        const auto found = unknown.find(word);
        return found == unknown.end() ? std::vector<std::string>{} : found->second;
    }
};

// The status and the original's reading of a run whose bytes a test changed.
void Refresh(TranslationRun& run)
{
    // Checks go by the stored status, so a run whose bytes changed would otherwise still be judged
    // as translated. This must come after the last change to the text or the tags.
    run.status = StatusOfText(run.tag, run.text, run.originalTag, run.originalText);
    // Only the original's reading is renewed. Whoever changes `text` must set `readable` as well,
    // as Type does.
    run.originalReadable = ReadableOriginalText(run.originalText);
}

// A translation typed as `typed`, laid out as the demo game lays Russian out.
void Type(TranslationRun& run, const std::string& typed)
{
    // The bytes may hold padding that the layout adds, while `readable` keeps the plain typed form
    // that messages quote.
    run.text = demo::RussianText(typed);
    run.readable = typed;
}

// A translation stored as typed, without Fit: what the page shows may differ.
void TypeWithoutFit(TranslationRun& run, const std::string& typed)
{
    run.text = EncodeTypedText(typed, "test");
    run.readable = typed;
}

// Puts a text together from pieces encoded in different ways, such as Russian letters with
// Shift-JIS kana between them.
Bytes Joined(std::initializer_list<Bytes> pieces)
{
    Bytes joined;
    for (const Bytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

// The sentence end the run's translation has, as typed (".", "!" or "?").
std::string EndMark(const TranslationRun& run)
{
    // Faults are planted in front of the run's own end mark, so that the punctuation check has
    // nothing to add. The mark has to be read before `readable` is overwritten; in the calls of
    // Type it is, because arguments are evaluated first.
    for (const char* mark : {".", "!", "?"}) {
        if (run.readable.ends_with(mark)) return mark;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a mark must still
    // be returned.
    ADD_FAILURE() << "no sentence end in \"" << run.readable << "\"";
    return ".";
}

std::size_t CharacterCount(const std::string& utf8)
{
    // Counts the bytes that do not continue a UTF-8 character, which have the form 10xxxxxx. "Да."
    // is five bytes, of which two are continuations, so it counts as 3.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Takes the place from the run itself, so an expected finding names the script, line and address
// the run really has.
Finding FindingAt(const TranslationRun& run, std::string check, std::string message)
{
    return {std::move(check), run.script, run.line, run.address, std::move(message)};
}

// A clean translation: every run translated, consistent and well laid out,
// every eighth one neutral, spread over three scripts.
class TranslationChecks : public ::testing::Test {
protected:
    // googletest makes a new fixture for each test, so a test may change runs, speller and options
    // freely without touching the next one.
    TranslationChecks() : runs(demo::MakeTranslationSample({.runs = 48, .scripts = 3, .neutralEvery = 8}))
    {
        // Four suggestions are given on purpose: the spelling message is expected to name only the
        // first three.
        speller.unknown["Превет"] = {"Привет", "Пресвет", "Перевет", "Прелет"};
        options.maxCharacters = 60;
        // Only a pointer is handed over. The speller is declared before the options and so
        // outlives them.
        options.speller = &speller;
    }

    Findings Check() const { return CheckTranslation(runs, options); }

    std::vector<TranslationRun> runs;
    WordListSpeller speller;
    CheckOptions options;
};

TEST_F(TranslationChecks, FindNothingInACleanTranslation)
{
    // The ground for the planted faults: whatever was found here would also turn up beside each of
    // them and break their exact lists.
    EXPECT_EQ(Check(), Findings{});
}

TEST_F(TranslationChecks, FindOnlyTheUntranslatedRunsOfAnUntouchedGame)
{
    runs = demo::MakeTranslationSample({.runs = 48, .scripts = 3, .translatedPercent = 0, .neutralEvery = 8});
    Findings expected;
    for (const TranslationRun& run : runs) {
        if (run.status == RunStatus::Untranslated) expected.push_back(FindingAt(run, "untranslated", "not translated"));
    }
    // Every eighth of 48 runs is neutral, which leaves 48 - 6 = 42. The count keeps the test from
    // passing on an empty list if the sample had no untranslated runs.
    EXPECT_EQ(expected.size(), 42u);
    // The lists are equal only if an untranslated run gets this one finding, with no word about
    // its punctuation, quotes or length.
    EXPECT_EQ(Check(), expected);
}

TEST_F(TranslationChecks, FindOnlyTheMixedRunsOfAHalfDoneGame)
{
    runs = demo::MakeTranslationSample(
        {.runs = 48, .scripts = 3, .translatedPercent = 0, .mixedPercent = 100, .neutralEvery = 8});
    // A kanji led by 0xE0-0xEF left among Russian letters reads as letters
    // on the page: those are unshowable too.
    options.skip = {"unshowable"};
    Findings expected;
    for (const TranslationRun& run : runs) {
        if (run.status == RunStatus::Mixed) {
            expected.push_back(FindingAt(run, "mixed", "Japanese letters are left in the translation"));
        }
    }
    // Again the 42 runs that are not neutral; without this count a sample lacking mixed runs would
    // compare two empty lists.
    EXPECT_EQ(expected.size(), 42u);
    EXPECT_EQ(Check(), expected);
}

// One fault planted in one run of the clean translation; `plant` changes the
// runs and returns the message the fault must be reported with.
struct PlantedFault {
    const char* check;
    // An index into the sample, counted from 0, while lines count from 1: run 5 is a01.scr:6 in
    // the messages.
    std::size_t run;
    // Gets the whole list because some faults need a second run. It must not add or remove runs,
    // since the test holds a reference to `run` across the call.
    std::function<std::string(std::vector<TranslationRun>& runs, TranslationRun& run)> plant;
    // A fault between two runs is found at an earlier run too, with this message.
    std::size_t alsoAt = SIZE_MAX;
    // Needed only where `alsoAt` is set; left empty, the function would throw if it were called.
    std::function<std::string(const std::vector<TranslationRun>& runs)> alsoMessage = {};
};

// Takes WithParamInterface and not TestWithParam, which would bring in testing::Test a second time
// beside the one TranslationChecks has.
class PlantedFaults : public TranslationChecks, public ::testing::WithParamInterface<PlantedFault> {};

TEST_P(PlantedFaults, AreFoundExactlyAndByTheirCheckAlone)
{
    TranslationRun& run = runs[GetParam().run];
    // The message is made while planting, because it may quote text or counts of the changed runs.
    const std::string message = GetParam().plant(runs, run);
    Refresh(run);
    Findings expected;
    // The earlier run goes in first, since findings come in the order of the runs. Its message is
    // built after the fault is planted and so can quote both translations as they now stand.
    if (GetParam().alsoAt != SIZE_MAX) {
        expected.push_back(FindingAt(runs[GetParam().alsoAt], GetParam().check, GetParam().alsoMessage(runs)));
    }
    expected.push_back(FindingAt(run, GetParam().check, message));
    // Compares the full list, so a plant that sets off a second check fails here, even if its own
    // finding is right.
    EXPECT_EQ(Check(), expected);
}

// Run 5 is Haruto's (the sample's speakers take turns, every fourth run has
// none); runs 5 to 14 but 7 are not neutral; run n ends in 。, ！ or ？ as n
// divided by 3 leaves 0, 1 or 2.
INSTANTIATE_TEST_SUITE_P(
    TranslationChecks, PlantedFaults,
    ::
        testing::
            Values(
                PlantedFault{"untranslated", 5,
                             [](auto&, TranslationRun& run) {
                                 // The tag stays renamed: a run whose speaker alone was translated
                                 // still counts as untranslated.
                                 run.text = run.originalText;
                                 run.readable = run.originalReadable;
                                 return "not translated";
                             }},
                PlantedFault{"mixed", 5,
                             [](auto&, TranslationRun& run) {
                                 run.text = Joined({demo::RussianText("Утро снег"), demo::ShiftJis("ちょっと"),
                                                    demo::RussianText(" море" + EndMark(run))});
                                 run.readable = "Утро снегちょっと море" + EndMark(run);
                                 return "Japanese letters are left in the translation";
                             }},
                PlantedFault{"inconsistent", 8,
                             [](std::vector<TranslationRun>& runs, TranslationRun& run) {
                                 // Runs 5 and 8 both leave 2 when divided by 3, so both originals
                                 // end in ？ and the copied one still suits the end of run 8's
                                 // translation. With run 6 or 7 the punctuation check could speak
                                 // up too.
                                 run.originalText = runs[5].originalText;
                                 return "the same original: here '" + run.readable + "', also a01.scr:6 '" +
                                        runs[5].readable + "'";
                             },
                             5,
                             [](const std::vector<TranslationRun>& runs) {
                                 return "the same original: here '" + runs[5].readable + "', also a01.scr:9 '" +
                                        runs[8].readable + "'";
                             }},
                PlantedFault{"speaker", 5,
                             [](std::vector<TranslationRun>& runs, TranslationRun& run) {
                                 run.tag = BuildNamePrefix(EncodeTypedText("Харута", "test"));
                                 // Counts by the original tag, which the plant leaves alone, so
                                 // the changed run is among those counted; hence the 1 taken off
                                 // in the message.
                                 const auto others = std::count_if(
                                     runs.begin(), runs.end(),
                                     [&](const TranslationRun& r) { return r.originalTag == run.originalTag; });
                                 return "the speaker tag \"［ハルト］：\" becomes \"[ Харуто] : \" in " +
                                        std::to_string(others - 1) + " other runs";
                             }},
                PlantedFault{"brackets", 5,
                             [](auto&, TranslationRun& run) {
                                 Type(run, "Утро (снег" + EndMark(run));
                                 return "( is not closed";
                             }},
                PlantedFault{"brackets", 5,  // stored without Fit, the page would show no quote
                             [](auto&, TranslationRun& run) {
                                 Type(run, "«Утро снег" + EndMark(run));
                                 return "« is not closed";
                             }},
                PlantedFault{"quotes-style", 5,
                             [](auto&, TranslationRun& run) {
                                 // The quotes go in as Shift-JIS signs. They are neither kana nor
                                 // kanji, so the run stays translated and the mixed check keeps
                                 // quiet.
                                 run.text = Joined({demo::RussianText("Утро "), demo::ShiftJis("「"),
                                                    demo::RussianText("снег"), demo::ShiftJis("」"),
                                                    demo::RussianText(EndMark(run))});
                                 run.readable = "Утро 「снег」" + EndMark(run);
                                 return "Japanese quotes 「 left in the translation";
                             }},
                PlantedFault{"quotes-style", 5,
                             [](auto&, TranslationRun& run) {
                                 Type(run, "Утро \"снег\"" + EndMark(run));
                                 return "quote \" where the style is « »";
                             }},
                PlantedFault{"quotes-style", 5,
                             [](auto&, TranslationRun& run) {
                                 // These quotes are accepted only as the inner pair within « »;
                                 // here they stand alone.
                                 Type(run, "Утро „снег“" + EndMark(run));
                                 return "quote „ outside « »";
                             }},
                PlantedFault{"punctuation", 6,  // run 6 ends in 。
                             [](auto&, TranslationRun& run) {
                                 Type(run, "Утро снег море");
                                 return "the original ends a sentence, the translation does not";
                             }},
                PlantedFault{"punctuation", 5,  // run 5 ends in ？
                             [](auto&, TranslationRun& run) {
                                 // A full stop does end the sentence, so what is reported is the
                                 // lost question and not a missing end.
                                 Type(run, "Утро снег море.");
                                 return "the original asks (？), the translation does not";
                             }},
                PlantedFault{"punctuation", 10,  // run 10 ends in ！
                             [](auto&, TranslationRun& run) {
                                 Type(run, "Утро снег море.");
                                 return "the original exclaims (！), the translation does not";
                             }},
                PlantedFault{"spaces", 5,
                             [](auto&, TranslationRun& run) {
                                 Type(run, " Утро снег" + EndMark(run));
                                 return "leading blank";
                             }},
                PlantedFault{"spaces", 5,
                             [](auto&, TranslationRun& run) {
                                 Type(run, "Утро снег" + EndMark(run) + " ");
                                 return "trailing blank";
                             }},
                PlantedFault{"spaces", 5,
                             [](auto&, TranslationRun& run) {
                                 Type(run, "Утро , снег" + EndMark(run));
                                 return "blank before \",\"";
                             }},
                PlantedFault{"repeated-word", 5,
                             [](auto&, TranslationRun& run) {
                                 Type(run, "Утро на на снег" + EndMark(run));
                                 return "the word \"на\" twice in a row";
                             }},
                PlantedFault{"numbers", 5,
                             [](auto&, TranslationRun& run) {
                                 // The digit is put in front, so the original still ends in ？. It
                                 // is full-width there, and the message gives it as a plain 3, in
                                 // the same form as the translation's 4.
                                 run.originalText = Joined({EncodeTypedText("３時", "test"), run.originalText});
                                 Type(run, "В 4 утро снег" + EndMark(run));
                                 return "numbers differ: the original has 3; the translation 4";
                             }},
                PlantedFault{"latin-letters", 5,
                             [](auto&, TranslationRun& run) {
                                 Type(run, "Утрo снег" + EndMark(run));  // a Latin o
                                 return "Latin \"o\" in the Russian word \"Утрo\"";
                             }},
                PlantedFault{"length", 5,
                             [](auto&, TranslationRun& run) {
                                 // はい。 is 3 units, so up to 6 are allowed. The 12 characters of
                                 // the translation, a byte each, would just fill 6; the layout
                                 // brings them to 7. The new original ends in 。, which is why this
                                 // translation ends in a full stop and not in the run's own mark.
                                 run.originalText = demo::ShiftJis("はい。");
                                 Type(run, "Да, конечно.");
                                 return "the translation takes 7 units, more than twice the original's 3";
                             }},
                PlantedFault{
                    "length", 5,
                    [](std::vector<TranslationRun>& runs, TranslationRun& run) {
                        // Four of the sample's sentences: three can stay under 60 characters.
                        run.originalText = Joined(
                            {run.originalText, runs[10].originalText, runs[13].originalText, runs[10].originalText});
                        // Original and translation are lengthened by the same runs, so the limit
                        // of twice the units is not passed and only the count of characters is.
                        // Both end with the sentence of run 10, which keeps their end marks in
                        // agreement.
                        const std::string typed = run.readable + " " + runs[10].readable + " " + runs[13].readable +
                                                  " " + runs[10].readable;
                        Type(run, typed);
                        return "the translation has " + std::to_string(CharacterCount(typed)) +
                               " characters, more than 60";
                    }},
                PlantedFault{
                    "spelling",
                    5,
                    [](auto&, TranslationRun& run) {
                        // The misspelt word is the one the fixture's speller does not know; "снег"
                        // passes, as every word not listed does.
                        Type(run, "Превет снег" + EndMark(run));
                        return "unknown word \"Превет\" (perhaps: Привет, Пресвет, Перевет)";
                    }},
                PlantedFault{
                    "unshowable", 5, [](auto&, TranslationRun& run) {
                        // Stored as typed: the blank behind "р" shares its unit, and the page drops it.
                        TypeWithoutFit(run, "Утр снег" + EndMark(run));
                        // Units are counted from 1 and through the tag: behind the tag's units
                        // "Ут" is the first and "р" with the blank the second, f0 20. The eight
                        // characters before the end mark fill four units, so the mark begins its
                        // own and is not reported as well.
                        return "unit " + std::to_string(run.tag.size() / 2 + 2) +
                               " (f0 20): a blank or sign behind a letter in one unit: the page does not show it";
                    }}));

// Hand-built runs: a Japanese original and its Russian translation.
TranslationRun Translated(std::string script, std::uint32_t line, std::string_view original, std::string_view russian)
{
    // The tags are left empty; a test that needs a speaker sets both of them afterwards.
    TranslationRun run;
    run.script = std::move(script);
    run.line = line;
    run.address = line * 0x10;
    run.originalText = EncodeTypedText(original, "test");
    Type(run, std::string(russian));
    // Must follow Type, because the status is worked out from the finished text.
    Refresh(run);
    return run;
}

TEST_F(TranslationChecks, AnInconsistentTranslationIsNamedAtEveryPlaceWithTheOthers)
{
    // One original has three translations, spread 1, 2 and 1 over its four lines, and a second
    // original has two.
    runs = {Translated("a01.scr", 1, "はい。", "Да."),    Translated("a01.scr", 2, "はい。", "Ага."),
            Translated("a01.scr", 3, "はい。", "Ага."),   Translated("a01.scr", 4, "はい。", "Угу."),
            Translated("a01.scr", 5, "いいえ。", "Нет."), Translated("a01.scr", 6, "いいえ。", "Не-а.")};
    options.only = {"inconsistent"};
    const std::string yes = "the same original: here ";
    EXPECT_EQ(
        Check(),
        (Findings{
            FindingAt(runs[0], "inconsistent", yes + "'Да.', also a01.scr:2 'Ага.' (and 1 more); a01.scr:4 'Угу.'"),
            FindingAt(runs[1], "inconsistent", yes + "'Ага.', also a01.scr:1 'Да.'; a01.scr:4 'Угу.'"),
            FindingAt(runs[2], "inconsistent", yes + "'Ага.', also a01.scr:1 'Да.'; a01.scr:4 'Угу.'"),
            FindingAt(runs[3], "inconsistent", yes + "'Угу.', also a01.scr:1 'Да.'; a01.scr:2 'Ага.' (and 1 more)"),
            FindingAt(runs[4], "inconsistent", yes + "'Нет.', also a01.scr:6 'Не-а.'"),
            FindingAt(runs[5], "inconsistent", yes + "'Не-а.', also a01.scr:5 'Нет.'")}));
}

TEST_F(TranslationChecks, ASpeakerTagLeftAsItWasIsOneOfTheWaysToRenameIt)
{
    for (TranslationRun& run : runs) {
        if (run.line == 3 && run.script == "a01.scr") run.tag = run.originalTag;
    }
    const TranslationRun& untouched = runs[2];
    options.only = {"speaker"};
    const Findings findings = Check();
    // An ASSERT, because findings[0] is read next and an empty list must stop the test here.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, untouched.line);
    // Only the beginning is compared, since the new name depends on which speaker the sample gives
    // this line.
    EXPECT_TRUE(
        findings[0].message.starts_with("the speaker tag \"" + ReadableText(untouched.originalTag) + "\" becomes \"[ "))
        << findings[0].message;
}

TEST_F(TranslationChecks, FindingsComeByScriptInInputOrderThenLineThenCheck)
{
    runs = {Translated("b01.scr", 2, "はい。", "Да («нет"), Translated("b01.scr", 1, "はい", "Да."),
            Translated("a01.scr", 1, "いいえ。", "Нет.")};
    runs.push_back(runs.back());
    // Set by hand and not refreshed: the bytes are still a Russian translation, yet the run is
    // found as untranslated, because the check trusts this field.
    runs.back().status = RunStatus::Untranslated;
    runs.back().line = 0;
    runs.back().script = "c01.scr";
    const Findings findings = Check();
    std::vector<std::string> order;
    for (const Finding& finding : findings)
        order.push_back(finding.script + ":" + std::to_string(finding.line) + ":" + finding.check);
    EXPECT_EQ(order, (std::vector<std::string>{"b01.scr:1:punctuation", "b01.scr:2:brackets", "b01.scr:2:punctuation",
                                               "c01.scr:0:untranslated"}));
}

TEST_F(TranslationChecks, OnlyTheChecksAskedForRun)
{
    runs = {Translated("b01.scr", 2, "はい。", "Да («нет"), Translated("b01.scr", 1, "はい", "Да.")};
    options.only = {"brackets", "spaces"};
    // Punctuation would find something in both runs but was not asked for. Of the two marks left
    // open, ( and «, only the outer one is named, in a single finding.
    EXPECT_EQ(Check(), Findings{FindingAt(runs[0], "brackets", "( is not closed")});
    options.only = {"spelling"};
    // Asked for by name but without a dictionary, the spelling check finds nothing and must not
    // use the null pointer.
    options.speller = nullptr;
    EXPECT_EQ(Check(), Findings{});
}

// ［綺羅］： in Shift-JIS: 綺 is 0xE3 0x59, whose lead the page reads as a
// Russian letter. Every line of that speaker shows the tag so; the tag is
// named once, and only once someone translates a line of it.
TEST_F(TranslationChecks, ASpeakerTagThePageCannotShowIsNamedOncePerSpeaker)
{
    const Bytes kira = EncodeTypedText("［綺羅］：", "test");
    runs = {Translated("a01.scr", 1, "はい。", "Да."), Translated("a01.scr", 2, "いいえ。", "Нет."),
            Translated("b01.scr", 1, "うん。", "Ага."), Translated("b01.scr", 2, "ええ。", "Угу.")};
    // Tag and original tag are the same, so the speaker has not been renamed; what is wrong is
    // only that the tag cannot be shown.
    for (TranslationRun& run : runs) run.tag = run.originalTag = kira;
    // A second speaker, whose tag the page can show, so this line must stay without a finding.
    runs[3].tag = runs[3].originalTag = EncodeTypedText("［ハルト］：", "test");
    // Untouched, the game has nothing to mend.
    std::vector<TranslationRun> untouched = runs;
    // With the original text put back, Refresh makes each copy untranslated, and only a translated
    // line may bring up the tag.
    for (TranslationRun& run : untouched) {
        run.text = run.originalText;
        run.readable = run.originalReadable;
        Refresh(run);
    }
    // Both checks are asked for, to show that unshowable does not report the same tag again on
    // each line.
    options.only = {"speaker", "unshowable"};
    EXPECT_EQ(CheckTranslation(untouched, options), Findings{});
    // Three lines in two scripts carry the tag, and only the first is named: once per speaker
    // holds for the whole game, not for each script.
    EXPECT_EQ(Check(),
              Findings{FindingAt(runs[0], "speaker",
                                 "the tag ［綺羅］： cannot be shown on the page (0xE3 0x59): rename the speaker")});
    // Renamed, the tag shows; the rename is found as any other.
    runs[0].tag = BuildNamePrefix(EncodeTypedText("Кира", "test"));
    options.only = {"speaker"};
    const Findings renamed = Check();
    ASSERT_EQ(renamed.size(), 2u);
    EXPECT_TRUE(renamed[0].message.starts_with("the speaker tag \"［綺羅］：\" becomes")) << renamed[0].message;
    EXPECT_EQ(renamed[1].message, "the tag ［綺羅］： cannot be shown on the page (0xE3 0x59): rename the speaker");
    EXPECT_EQ(renamed[1].line, 2u);
}

TEST_F(TranslationChecks, KnowTheirOwnNames)
{
    // Goes through the list itself, so a check added to kAll but not known to IsCheckName fails
    // here by its name.
    for (const std::string_view name : check::kAll) EXPECT_TRUE(IsCheckName(name)) << name;
    EXPECT_FALSE(IsCheckName("grammar"));
}

}  // namespace
}  // namespace orvane
