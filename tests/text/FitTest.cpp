/*
 * Tests how typed UTF-8 text is laid out in two-byte units for the page. ExpectFitsAsTyped is the
 * shared check: it fits a text, reads the stored bytes back with ReadableText and compares the two
 * character by character. The layout table, the demo game's lines and the exhaustive mixes all go
 * through it. The other tests pin exact bytes, the names of look-alikes, and the refusals with
 * their positions.
 */
#include "text/Fit.h"

#include "DemoGame.h"
#include "Hex.h"
#include "base/Utf8.h"
#include "render/ReadableText.h"
#include "text/RunText.h"
#include "text/TypedText.h"
#include "text/Unshowable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;

std::vector<char32_t> Points(std::string_view text)
{
    // Works in code points, not bytes, so that an index into the list plus one is a character
    // position as Fit counts it.
    std::vector<char32_t> points;
    for (const Utf8Character& character : SplitUtf8(text)) points.push_back(character.point);
    return points;
}

// What the page may show for a typed character besides the character itself:
// its full-width form, or one of the look-alikes Fit names.
bool StandsFor(char32_t shown, char32_t typed)
{
    if (shown == typed) return true;
    // The blank needs its own rule, because its wide form U+3000 is not 0xFEE0 away from it as
    // those of the other ASCII signs are.
    if (typed == U' ') return shown == U'\u3000';
    // For example "." is 0x2E, and 0x2E + 0xFEE0 gives U+FF0E, the full-width full stop.
    if (typed > U' ' && typed < 0x7F && shown == typed + 0xFEE0) return true;
    if (typed == U'"' && shown == U'“') return true;  // a quote that opens a word
    // Here the straight double quote stands for a closing curly quote; the opening one is accepted
    // just above.
    const struct {
        char32_t typed, shown;
    } lookAlikes[] = {{U'«', U'“'}, {U'»', U'”'}, {U'„', U'“'}, {U'—', U'―'},
                      {U'–', U'―'}, {U'"', U'”'}, {U'\'', U'’'}};
    for (const auto& pair : lookAlikes) {
        if (pair.typed == typed && pair.shown == shown) return true;
    }
    return false;
}

// Adds a failure for every way in which the fitted bytes of `typed` break
// Fit's promises: a refusal, bytes that are not whole run units, a layout
// longer than one character per unit, a page reading other than the typed
// text up to full-width forms and look-alikes, or look-alikes not named.
void ExpectFitsAsTyped(const std::string& typed)
{
    // The helper runs in loops over thousands of texts, so each failure has to carry the text it
    // came from.
    SCOPED_TRACE(typed);
    const FitResult result = FitTypedText(typed);
    // The message is built only when the assertion fails, so the refusal is read only when there
    // is one. ASSERT leaves this helper, not the calling test, which is why the callers' loops
    // look at HasFailure.
    ASSERT_TRUE(result.fitted()) << DescribeRefusal(*result.refusal);
    EXPECT_TRUE(IsWholeUnitText(result.stored)) << ToHex(result.stored);
    const std::vector<char32_t> typedPoints = Points(typed);
    // A unit is two bytes, so this allows one unit per typed character: "Да." has 3 characters and
    // may take 6 bytes, but takes 4.
    EXPECT_LE(result.stored.size(), 2 * typedPoints.size());

    const std::string reading = ReadableText(result.stored);
    const std::vector<char32_t> shown = Points(reading);
    // The loop below indexes both lists with the same i, so their lengths have to be equal before
    // it starts.
    ASSERT_EQ(shown.size(), typedPoints.size()) << reading;
    std::size_t lookAlikes = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(StandsFor(shown[i], typedPoints[i])) << "character " << i + 1 << " reads " << reading;
        // Full-width forms are the same character in another width and need not be named; each
        // other difference must appear among the substitutions.
        const bool fullWidth = shown[i] == U'\u3000' || shown[i] == typedPoints[i] + 0xFEE0;
        if (shown[i] != typedPoints[i] && !fullWidth) {
            ++lookAlikes;
            // Positions start at 1, the index i at 0.
            const bool named = std::any_of(result.substitutions.begin(), result.substitutions.end(),
                                           [&](const FitSubstitution& s) { return s.position == i + 1; });
            EXPECT_TRUE(named) << "character " << i + 1 << " is a look-alike nobody was told of";
        }
    }
    // Catches the opposite mistake too: a substitution reported where the page shows the typed
    // character, or reported twice.
    EXPECT_EQ(result.substitutions.size(), lookAlikes);
    EXPECT_TRUE(FindUnshowableUnits(result.stored, typed).empty()) << "the editor would warn about Fit's own layout";
}

struct FitCase {
    const char* what;
    const char* typed;
    // The expected bytes as hex text, two bytes to a unit.
    const char* stored;
};

class FitLayouts : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitLayouts, LayOutTypedTextInTheFewestUnitsThatReadAsTyped)
{
    ExpectFitsAsTyped(GetParam().typed);
    // Both sides pass through ToHex, so a failure prints readable bytes and the table's own hex
    // spelling does not matter.
    EXPECT_EQ(ToHex(FitTypedText(GetParam().typed).stored), ToHex(Hex(GetParam().stored)));
}

// After an odd Cyrillic letter, 0x20 only fills the unit and the typed blank takes its own unit:
// "Я на" begins df 20, 81 40. Between ASCII characters 0x20 is the blank itself, as in 2c 20 for
// ", ". Small ya is 0xff and may only come second: "тебя" ends in e1 ff, but in "моя" the letters
// ec ee fill a unit, ya would start the next, and it takes the code 84 91. A sign left alone goes
// full-width, so "..." is 2e 2e, 81 44.
INSTANTIATE_TEST_SUITE_P(
    Fit, FitLayouts,
    ::testing::Values(
        FitCase{"letters pair as they are typed", "Привет", "cf f0 e8 e2 e5 f2"}, FitCase{"an empty text", "", ""},
        FitCase{"a blank behind an odd word and a letter behind a blank", "Я на вокзале, а ты где?",
                "df 20 81 40 ed e0 81 40 e2 ee ea e7 e0 eb e5 20 2c 20 e0 20 81 40 f2 fb 81 40 e3 e4 e5 20 81 48"},
        FitCase{"ya second in a unit stays a letter", "тебя", "f2 e5 e1 ff"},
        FitCase{"ya that would start a unit takes its code, pairing from the left", "моя", "ec ee 84 91"},
        FitCase{"ya alone", "я", "84 91"}, FitCase{"capital ya may start a unit", "Я", "df 20"},
        FitCase{"ya after a blank", "я тебя", "84 91 81 40 f2 e5 e1 ff"},
        FitCase{"ya between blanks", "a я b", "61 20 84 91 20 62"},
        FitCase{"yo in both cases", "Ёлка и ёж", "a8 eb ea e0 81 40 e8 20 81 40 b8 e6"},
        FitCase{"a lone sign at the end goes full-width", "Да.", "c4 e0 81 44"},
        FitCase{"a run of signs pairs and the odd one goes full-width", "...", "2e 2e 81 44"},
        FitCase{"Latin names and digits pair as ASCII", "Ivan, 25 лет.",
                "49 76 61 6e 2c 20 32 35 81 40 eb e5 f2 20 81 44"},
        FitCase{"digits alone", "2024", "32 30 32 34"}, FitCase{"a lone Latin letter goes full-width", "x", "82 98"},
        FitCase{"guillemets become curly quotes", "«Да»", "81 67 c4 e0 81 68"},
        FitCase{"a dash becomes the horizontal bar", "—Нет.", "81 5c cd e5 f2 20 81 44"},
        FitCase{"straight quotes open and close", "Он сказал: \"Да\"",
                "ce ed 81 40 f1 ea e0 e7 e0 eb 3a 20 81 67 c4 e0 81 68"},
        FitCase{"Japanese punctuation is kept", "「Привет」", "81 75 cf f0 e8 e2 e5 f2 81 76"},
        FitCase{"a lone letter between signs", "!ж!", "81 49 e6 20 81 49"},
        FitCase{"an ellipsis sign and a number sign", "Ну…№1", "cd f3 81 63 87 82 82 50"}));

TEST(Fit, EveryRussianLineOfTheDemoGameReadsAsTyped)
{
    std::size_t lines = 0;
    for (const demo::AnnotatedScript& script : demo::GenerateAnnotatedDemoScripts()) {
        for (const demo::TypedRun& run : script.translatedRuns) {
            ExpectFitsAsTyped(run.typed);
            ++lines;
        }
        // Stops after the first script with a failure, so that one fault does not fill the report
        // with thousands of lines.
        if (::testing::Test::HasFailure()) return;
    }
    // Without this the test would pass if the generator returned no lines.
    EXPECT_GT(lines, 1000u);
}

// Text whose plain encoding already reads as typed keeps every byte of it,
// even where Fit's own units would differ (half-width katakana, a Shift-JIS
// character across two units).
TEST(Fit, KeepsTheBytesOfTextThatAlreadyReadsAsTyped)
{
    // In "aあb" the plain bytes are 61 82 a0 62, so あ lies across two units and must stay there.
    // "ｱｲ" is kept as well, although the refusal table below shows ｱ refused when it follows
    // Russian letters.
    for (const char* typed : {"Привет", "Hello!", "ｱｲ", "aあb", "はい。", "「Да」", "もも"}) {
        const FitResult result = FitTypedText(typed);
        ASSERT_TRUE(result.fitted()) << typed;
        EXPECT_EQ(ToHex(result.stored), ToHex(EncodeTypedText(typed, "test"))) << typed;
        EXPECT_EQ(ReadableText(result.stored), typed);
    }
}

TEST(Fit, NamesEachLookAlikeAndWhereItStands)
{
    const FitResult result = FitTypedText("«Он» — 'да'");
    ASSERT_TRUE(result.fitted());
    std::vector<std::string> described;
    for (const FitSubstitution& substitution : result.substitutions) {
        described.push_back(DescribeSubstitution(substitution));
    }
    // Positions count typed characters, blanks included. The apostrophe at character 8 is missing
    // from the list, so it must appear as itself or full-width; the check at the end would fail on
    // a change that was not named.
    EXPECT_EQ(described,
              (std::vector<std::string>{"'«' (character 1) is shown as '“'", "'»' (character 4) is shown as '”'",
                                        "'—' (character 6) is shown as '―'", "'\'' (character 11) is shown as '’'"}));
    ExpectFitsAsTyped("«Он» — 'да'");
}

struct RefusalCase {
    const char* typed;
    const char* character;
    // Counted in characters from 1, not in bytes: the stray 0xD0 after "да" is at position 3,
    // though four bytes precede it.
    std::size_t position;
    const char* reason;  // a part of the reason
};

class FitRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FitRefusals, NameTheCharacterAndItsPositionAndStoreNothing)
{
    const FitResult result = FitTypedText(GetParam().typed);
    // The refusal is dereferenced below, so the test has to stop here if there is none.
    ASSERT_FALSE(result.fitted());
    EXPECT_TRUE(result.stored.empty());
    EXPECT_EQ(result.refusal->character, GetParam().character);
    EXPECT_EQ(result.refusal->position, GetParam().position);
    // Only a part is compared, so the wording around it may change without breaking the table.
    EXPECT_NE(result.refusal->reason.find(GetParam().reason), std::string::npos) << result.refusal->reason;
}

// Bytes that are not valid UTF-8 are named by an escape such as \xFF, since they have no character
// to print. The literal "a\xff" is split from "b" because b is a hex digit and would become part
// of the escape.
INSTANTIATE_TEST_SUITE_P(Fit, FitRefusals,
                         ::testing::Values(RefusalCase{"Привет 😀", "😀", 8, "neither a Russian letter nor"},
                                           RefusalCase{"ab한", "한", 3, "neither a Russian letter nor"},
                                           RefusalCase{"Её ©", "©", 4, "neither a Russian letter nor"},
                                           RefusalCase{"Київ", "ї", 3, "neither a Russian letter nor"},
                                           RefusalCase{"漾", "漾", 1,
                                                       "begins with 0xE0, a byte the page reads as a Cyrillic letter"},
                                           RefusalCase{"Прｱ", "ｱ", 3, "half-width katakana"},
                                           RefusalCase{"tab\there", "\t", 4, "control character"},
                                           RefusalCase{"a\xff"
                                                       "b",
                                                       "\\xFF", 2, "not valid UTF-8"},
                                           RefusalCase{"да\xd0", "\\xD0", 3, "not valid UTF-8"}));

TEST(Fit, DescribesARefusalForTheTranslator)
{
    const FitResult result = FitTypedText("ab한");
    ASSERT_FALSE(result.fitted());
    EXPECT_EQ(DescribeRefusal(*result.refusal),
              "'한' (character 3) cannot be shown: the page has no way to show it: it is neither a Russian letter "
              "nor a character of code page 932");
}

// Every mix of letters, "я", blanks, signs and Japanese up to four
// characters long: whatever stands next to what, the layout reads as typed.
TEST(Fit, EveryShortMixOfKindsReadsAsTyped)
{
    // Twelve characters give 12 + 144 + 1728 + 20736 = 22620 texts for the lengths 1 to 4.
    const std::vector<std::string> alphabet = {"а", "я", "Я", "ё", " ", ",", "A", "1", "«", "—", "あ", "。"};
    std::vector<std::string> texts = {""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        // Each round appends every character to every text of the round before, starting from the
        // one empty text.
        for (const std::string& text : texts) {
            for (const std::string& character : alphabet) longer.push_back(text + character);
        }
        for (const std::string& text : longer) ExpectFitsAsTyped(text);
        texts = std::move(longer);
        // Checked after each length, so a failure is reported with the shortest texts that show
        // it, and the longer ones are not tried.
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace orvane
