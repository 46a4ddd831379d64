// stats, find and qa on a small game folder with every status, with and
// without a kept original (tests/support/WorkbenchGame.h lists its runs).
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "WorkbenchGame.h"
#include "text/Fit.h"
#include "text/NamePrefix.h"
#include "text/TypedText.h"

#include <algorithm>
#include <functional>

namespace orvane {
namespace {

using test::Quoted;
using test::RunCli;
using test::WorkbenchGame;

// Runs the tool with the given game's folder as its working folder. Arguments go on unchanged, so
// patterns with special characters have to be quoted by the caller.
test::CliResult RunIn(const WorkbenchGame& game, const std::string& arguments)
{
    return RunCli("-C " + Quoted(game.dir.path().string()) + " " + arguments);
}

// The encoded text without any layout, used for Japanese pieces and for fragments that are meant
// to stand exactly as written.
Bytes Typed(const std::string& utf8)
{
    return EncodeTypedText(utf8, "test");
}

// The text as the layout stores it. Whether it fitted is not checked here, so callers should pass
// text that is known to fit.
Bytes Fitted(const std::string& utf8)
{
    return FitTypedText(utf8).stored;
}

// Appends the pieces in order with nothing between them. This lets a test build runs that mix
// typed, fitted and raw bytes.
Bytes Joined(std::initializer_list<Bytes> pieces)
{
    Bytes joined;
    for (const Bytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

// The percentage leaves neutral runs out and does not count mixed ones as done: a01 has 2 of 4,
// b01 2 of 3 and the total 4 of 7. It is cut after one decimal and not rounded, so 2 of 3 shows as
// 66.6.
TEST(StatsCommand, PrintsATableOfEveryScriptAndTheTotal)
{
    const WorkbenchGame game(true);
    const test::CliResult result = RunIn(game, "stats");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "script            runs   translated        mixed untranslated      neutral       %\n"
              "a01.scr              5            2            1            1            1    50.0\n"
              "b01.scr              3            2            0            1            0    66.6\n"
              "total                8            4            1            2            1    57.1\n");
}

// The same folder is counted twice. Without the original one run moves from translated to neutral,
// and the other counts stay as they are.
TEST(StatsCommand, PrintsTheCountsAsJsonWithAndWithoutAnOriginal)
{
    const WorkbenchGame kept(true);
    EXPECT_EQ(RunIn(kept, "stats --json").out,
              R"({"scripts":[{"name":"a01.scr","runs":5,"translated":2,"mixed":1,"untranslated":1,"neutral":1},)"
              R"({"name":"b01.scr","runs":3,"translated":2,"mixed":0,"untranslated":1,"neutral":0}],)"
              R"("total":{"runs":8,"translated":4,"mixed":1,"untranslated":2,"neutral":1}})"
              "\n");
    // Without the original "OK." has nothing to translate.
    const WorkbenchGame plain(false);
    EXPECT_EQ(RunIn(plain, "stats --json").out,
              R"({"scripts":[{"name":"a01.scr","runs":5,"translated":1,"mixed":1,"untranslated":1,"neutral":2},)"
              R"({"name":"b01.scr","runs":3,"translated":2,"mixed":0,"untranslated":1,"neutral":0}],)"
              R"("total":{"runs":8,"translated":3,"mixed":1,"untranslated":2,"neutral":2}})"
              "\n");
}

// All three commands give the same message and status 3, even qa, whose status 1 is for findings.
TEST(StatsCommand, AFolderWithoutScriptsIsNothingToWorkOn)
{
    test::TempDir empty;
    for (const char* command : {"stats", "find x", "qa"}) {
        const test::CliResult result = RunCli("-C " + Quoted(empty.path().string()) + " " + command);
        EXPECT_EQ(result.status, 3) << command;
        EXPECT_EQ(result.out, "") << command;
        EXPECT_EQ(result.err, "orvane-cli: no compiled scripts (*.scr) in " + empty.path().string() + "\n") << command;
    }
}

// The first hit shows no はい in its current text: the pattern is also looked for in the kept
// original. Scripts come in order of name, and each hit has its line number and hexadecimal
// address.
TEST(FindCommand, PrintsEveryMatchingRunWithItsPlaceInGameOrder)
{
    const WorkbenchGame game(true);
    const test::CliResult found = RunIn(game, "find " + Quoted("はい"));
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out,
              "a01.scr:1 [00000000] [ Харуто] : Да.\n"
              "b01.scr:2 [0000000c] [ Харуто] : はい。\n");
}

TEST(FindCommand, KeepsOnlyTheStatusAskedFor)
{
    const WorkbenchGame game(false);
    // An empty pattern matches any run, so the status alone decides. These are the two neutral
    // runs that stats counts for a folder without an original.
    EXPECT_EQ(RunIn(game, "find '' --status neutral").out,
              "a01.scr:3 [0000001c] ……\n"
              "a01.scr:5 [00000036] OK.\n");
    // A pattern written as a hexadecimal number finds the run at that address, here the mixed run
    // at 0x22.
    EXPECT_EQ(RunIn(game, "find 0x22 --status mixed").out, "a01.scr:4 [00000022] ちょっとподожди.\n");
}

// The pattern differs from the text in case, once in small and once in capital letters, so the
// search ignores case for Cyrillic too. The address is decimal in JSON: 32 is the 00000020 of the
// plain output.
TEST(FindCommand, PrintsJsonWithTheOriginalOrNull)
{
    const WorkbenchGame kept(true);
    EXPECT_EQ(RunIn(kept, "find снег --json").out,
              R"([{"script":"b01.scr","line":3,"address":32,"text":"Снег.","original":"雪だ。","status":"translated"}])"
              "\n");
    const WorkbenchGame plain(false);
    // The original is null and the key is still there, so a reader can tell an unknown original
    // from an empty one.
    EXPECT_EQ(RunIn(plain, "find СНЕГ --json").out,
              R"([{"script":"b01.scr","line":3,"address":32,"text":"Снег.","original":null,"status":"translated"}])"
              "\n");
}

TEST(FindCommand, ExitsWith1WhenNothingMatches)
{
    const WorkbenchGame game(true);
    const test::CliResult result = RunIn(game, "find nowhere");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // JSON output stays valid when nothing matches: an empty array takes the place of no output.
    EXPECT_EQ(RunIn(game, "find nowhere --json").out, "[]\n");
}

TEST(WorkbenchCommands, RefuseWordsTheyDoNotTake)
{
    const WorkbenchGame game(true);
    const struct {
        const char* arguments;
        const char* problem;
    } cases[] = {
        {"stats a01.scr", "orvane-cli: stats takes no names\n"},
        {"find", "orvane-cli: find needs one PATTERN\n"},
        {"find x --status done", "orvane-cli: --status takes untranslated, mixed, translated or neutral, not 'done'\n"},
        {"qa --only brackets,grammar", "orvane-cli: --only: no check is called 'grammar'\n"},
        {"qa --max-length 0", "orvane-cli: --max-length takes a number of characters from 1, not '0'\n"},
        {"qa --max-length ten", "orvane-cli: --max-length takes a number of characters from 1, not 'ten'\n"},
    };
    for (const auto& c : cases) {
        const test::CliResult result = RunIn(game, c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        // Compares the first line of stderr, since usage text may follow it. If there were no line
        // break, npos + 1 would wrap to 0 and the empty result would fail the comparison.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1), c.problem) << c.arguments;
    }
}

// What qa finds in the folder as it is: its untranslated and mixed runs.
constexpr const char* kUntouchedFindings =
    "a01.scr:2 [00000012] untranslated: not translated\n"
    "a01.scr:4 [00000022] mixed: Japanese letters are left in the translation\n"
    "b01.scr:2 [0000000c] untranslated: not translated\n";

// The folder's findings are the same with and without a kept original. The planted faults below
// build on this, as they add their lines to this same list.
TEST(QaCommand, FindsOnlyTheUntranslatedAndMixedRunsOfTheFolderAsItIs)
{
    for (const bool withOriginal : {true, false}) {
        const WorkbenchGame game(withOriginal);
        const test::CliResult result = RunIn(game, "qa");
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.out, kUntouchedFindings) << withOriginal;
    }
}

TEST(QaCommand, FindsNothingButUntranslatedRunsInAnUntouchedGame)
{
    WorkbenchGame game(true);
    // Puts the Japanese originals in place of the current scripts, so that current and kept runs
    // are identical.
    for (const char* name : {"a01.scr", "b01.scr"}) game.WriteScript(name, WorkbenchGame::OriginalRuns(name));
    const test::CliResult result = RunIn(game, "qa --json");
    EXPECT_EQ(result.status, 1);
    std::string expected = "[";
    for (const auto& [script, line, address] : {std::tuple{"a01.scr", 1, 0},
                                                {"a01.scr", 2, 20},
                                                {"a01.scr", 4, 36},
                                                {"a01.scr", 5, 54},
                                                {"b01.scr", 1, 0},
                                                {"b01.scr", 2, 14},
                                                {"b01.scr", 3, 34}}) {
        // At size 1 the string holds just the opening bracket, so the comma is left out before the
        // first entry alone.
        if (expected.size() > 1) expected += ",";
        expected += R"({"check":"untranslated","script":")" + std::string(script) + R"(","line":)" +
                    std::to_string(line) + R"(,"address":)" + std::to_string(address) +
                    R"(,"message":"not translated"})";
    }
    EXPECT_EQ(result.out, expected + "]\n");
}

TEST(QaCommand, RunsOnlyTheChecksNamed)
{
    const WorkbenchGame game(true);
    // The untranslated runs are still in the folder but go unreported, as their check is not
    // named.
    const test::CliResult result = RunIn(game, "qa --only mixed,brackets");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "a01.scr:4 [00000022] mixed: Japanese letters are left in the translation\n");
    // The status follows the checks that ran: with no bracket finding it is 0, whatever the others
    // would have said.
    EXPECT_EQ(RunIn(game, "qa --only brackets").status, 0);
}

// Lines of qa's output in its order: by script, line, then check.
std::string InFindingOrder(const std::string& output)
{
    std::vector<std::string> lines;
    // Cuts the text into lines that keep their line break. The input must be empty or end in a
    // line break, because the step to the next line relies on finding one.
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\n', at);
        lines.push_back(output.substr(at, end + 1 - at));
        at = end + 1;
    }
    // Takes "b01.scr:3 [00000020] mixed: ..." apart into b01.scr, 3 and mixed. The line is
    // compared as a number, so 10 comes after 9; stoul stops at the blank behind it.
    auto key = [](const std::string& line) {
        const std::size_t colon = line.find(':');
        const std::size_t check = line.find("] ") + 2;
        return std::tuple(line.substr(0, colon), std::stoul(line.substr(colon + 1)),
                          line.substr(check, line.find(':', check) - check));
    };
    // Stable, so several findings of one check on the same line keep the order in which they were
    // given.
    std::stable_sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    std::string ordered;
    for (const std::string& line : lines) ordered += line;
    return ordered;
}

// One fault planted in the folder: `plant` changes the current runs of
// b01.scr and the original ones, and `found` are the lines qa adds for it.
struct PlantedFault {
    // Not used to choose a check; it names the case in the message of a failed comparison.
    const char* check;
    // Changes the runs before they are written. A test that needs other Japanese changes the
    // second list too, so that both scripts still have the same number of runs.
    std::function<void(std::vector<Bytes>& current, std::vector<Bytes>& original)> plant;
    // Whole output lines, each with its line break, in any order: the test sorts them in among the
    // usual findings.
    std::string found;
    // Extra arguments for qa. The default lets most cases leave this field out.
    std::string options = "";
};

class QaFindsPlantedFaults : public ::testing::TestWithParam<PlantedFault> {};

// Starts from the normal runs of b01.scr, plants the fault and writes both the current and the
// original script. The whole output is compared, so a fault that trips a second check fails the
// test. Each case therefore has to be narrow enough to be found by its own check alone.
TEST_P(QaFindsPlantedFaults, ExactlyWhereTheyAre)
{
    WorkbenchGame game(true);
    std::vector<Bytes> current = WorkbenchGame::CurrentRuns("b01.scr");
    std::vector<Bytes> original = WorkbenchGame::OriginalRuns("b01.scr");
    // Has to come before both writes, since it may change either list. The lists are copies, so
    // the next case starts from unchanged runs.
    GetParam().plant(current, original);
    game.WriteScript("b01.scr", current);
    game.dir.Write(".orvane/original/scripts/b01.scr", WorkbenchGame::ScriptOf(original));
    // Spelling, which the broken words of some faults trip, is tested on its own.
    const test::CliResult result = RunIn(game, "qa --skip spelling " + GetParam().options);
    EXPECT_EQ(result.status, 1) << result.err;
    // a01.scr is not touched, and b01.scr:2 stays untranslated in every case, so the usual
    // findings are expected along with the planted ones.
    EXPECT_EQ(result.out, InFindingOrder(kUntouchedFindings + GetParam().found)) << GetParam().check;
}

// b01.scr holds "Спасибо!", "[ Харуто] : はい。" and, at 0x20, "Снег." (original "雪だ。").
INSTANTIATE_TEST_SUITE_P(
    QaCommand, QaFindsPlantedFaults,
    ::testing::Values(
        PlantedFault{"untranslated", [](auto& current, auto& original) { current[2] = original[2]; },
                     "b01.scr:3 [00000020] untranslated: not translated\n"},
        PlantedFault{"mixed",
                     [](auto& current, auto&) {
                         // Russian letters followed by Japanese ones, which makes the run mixed
                         // and not untranslated.
                         current[2] = Joined({Fitted("Снег"), Typed("だ。")});
                     },
                     "b01.scr:3 [00000020] mixed: Japanese letters are left in the translation\n"},
        PlantedFault{
            "unshowable",
            [](auto& current, auto&) {
                // Сн fills the first two-byte unit, so the blank and the letter E8 fall together
                // into the second. The pair is given as raw bytes because it must stand exactly
                // so.
                current[2] = Joined({Typed("Сн"), Bytes{0x20, 0xE8}, Fitted("ег.")});
            },
            "b01.scr:3 [00000020] unshowable: unit 2 (20 e8): a letter behind a blank or sign in one unit: the "
            "page reads it as part of a Japanese character\n"},
        PlantedFault{"inconsistent",
                     [](auto& current, auto& original) {
                         original[2] = original[0];
                         current[2] = Fitted("Снег!");
                     },
                     "b01.scr:1 [00000000] inconsistent: the same original: here 'Спасибо!', also b01.scr:3 'Снег!'\n"
                     "b01.scr:3 [00000020] inconsistent: the same original: here 'Снег!', also b01.scr:1 'Спасибо!'\n"},
        PlantedFault{
            "speaker",
            [](auto& current, auto&) {
                // One letter differs from the Харуто that a01.scr:1 has. The text stays はい。, so
                // the line is still untranslated as well, and speaker sorts before that finding.
                current[1] = Joined({BuildNamePrefix(Typed("Харута")), Typed("はい。")});
            },
            "b01.scr:2 [0000000c] speaker: the speaker tag \"［ハルト］：\" becomes \"[ Харуто] : \" in 1 other run\n"},
        PlantedFault{"brackets", [](auto& current, auto&) { current[2] = Fitted("Снег (да."); },
                     "b01.scr:3 [00000020] brackets: ( is not closed\n"},
        PlantedFault{"quotes-style",
                     [](auto& current, auto&) {
                         // Just the quote signs are Japanese, and they do not count as letters:
                         // the run is reported for its quotes and not as mixed.
                         current[2] = Joined({Typed("「"), Fitted("Снег"), Typed("」"), Fitted(".")});
                     },
                     "b01.scr:3 [00000020] quotes-style: Japanese quotes 「 left in the translation\n"},
        PlantedFault{"punctuation", [](auto& current, auto&) { current[2] = Fitted("Снег"); },
                     "b01.scr:3 [00000020] punctuation: the original ends a sentence, the translation does not\n"},
        PlantedFault{"spaces", [](auto& current, auto&) { current[2] = Fitted("Сн  ег."); },
                     "b01.scr:3 [00000020] spaces: doubled blank\n"},
        PlantedFault{"length", [](auto& current, auto&) { current[2] = Fitted("Снег идёт весь день."); },
                     "b01.scr:3 [00000020] length: the translation takes 12 units, more than twice the original's 3\n"},
        PlantedFault{"length",
                     [](auto& current, auto& original) {
                         // Eight characters in place of three raise the limit of twice the
                         // original to 16 units, so the relative length rule stays quiet and
                         // --max-length is tested by itself.
                         original[2] = Typed("雪が降っている。");
                         // 13 characters counting comma, blanks and full stop, one more than the
                         // 12 allowed.
                         current[2] = Fitted("Снег, вот он.");
                     },
                     "b01.scr:3 [00000020] length: the translation has 13 characters, more than 12\n",
                     "--max-length 12"},
        PlantedFault{"repeated-word",
                     [](auto& current, auto& original) {
                         // With the short 雪だ。 the translation would also be more than twice as
                         // long and be found a second time by length.
                         original[2] = Typed("雪が降っている。");
                         current[2] = Fitted("Снег на на месте.");
                     },
                     "b01.scr:3 [00000020] repeated-word: the word \"на\" twice in a row\n"},
        PlantedFault{"numbers",
                     [](auto& current, auto& original) {
                         // The digit is full-width here and is still read as 3, as the message
                         // shows, so it can be compared with the ordinary 4 in the translation.
                         original[2] = Typed("雪が３時に降る。");
                         current[2] = Fitted("Снег в 4 часа.");
                     },
                     "b01.scr:3 [00000020] numbers: numbers differ: the original has 3; the translation 4\n"},
        PlantedFault{"latin-letters", [](auto& current, auto&) { current[2] = Fitted("Снeг."); },  // a Latin e
                     "b01.scr:3 [00000020] latin-letters: Latin \"e\" in the Russian word \"Снeг\"\n"},
        PlantedFault{"punctuation", [](auto& current, auto&) { current[2] = Fitted("Снег?"); },
                     "b01.scr:3 [00000020] punctuation: the translation asks (?), the original does not\n"},
        PlantedFault{"spaces",
                     [](auto& current, auto& original) {
                         original[2] = Typed("雪が降っている。");
                         // The blank before the comma is the fault; the one after it is normal and
                         // is not reported.
                         current[2] = Fitted("Снег , да.");
                     },
                     "b01.scr:3 [00000020] spaces: blank before \",\"\n"}));

TEST(QaCommand, ChecksSpellingWithTheDictionaryAndTheTeamsWords)
{
    WorkbenchGame game(true);
    std::vector<Bytes> current = WorkbenchGame::CurrentRuns("b01.scr");
    // Two words that need a decision: Снек is to be reported, while Мики is allowed through the
    // word list written below.
    current[2] = Fitted("Снек Мики.");
    game.WriteScript("b01.scr", current);
    // The team's own words, one to a line, in the game folder.
    game.dir.Write("spelling.dic", std::string("Мики\n"));
    const test::CliResult result = RunIn(game, "qa --only spelling");
    EXPECT_EQ(result.status, 1) << result.err;
    // The suggestions are the dictionary's own.
    EXPECT_TRUE(result.out.starts_with("b01.scr:3 [00000020] spelling: unknown word \"Снек\" (perhaps: "))
        << result.out;
    // A single line means that Мики was accepted and that Снек was reported once.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1);
    // Spelling is among the checks that run by default. Its line is taken from the first run, so
    // the test does not depend on which suggestions the installed dictionary makes.
    EXPECT_EQ(RunIn(game, "qa").out, InFindingOrder(kUntouchedFindings + result.out));
    EXPECT_EQ(RunIn(game, "qa --skip spelling").out, kUntouchedFindings);
    // A check both named and skipped is skipped, which leaves spelling alone.
    EXPECT_EQ(RunIn(game, "qa --only spelling,mixed --skip mixed").out, result.out);
}

TEST(QaCommand, RefusesAWordListThatIsNotUtf8)
{
    WorkbenchGame game(true);
    // In UTF-8 the byte CC must be followed by one from 80 to BF, and E8 is not, so the list
    // cannot be read.
    game.dir.Write("spelling.dic", std::string("\xCC\xE8\xE4\xEE\xF0\xE8\n"));
    const test::CliResult result = RunIn(game, "qa");
    // An unreadable word list stops qa as a failure. Checking on without the list would report the
    // team's words as unknown.
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("spelling.dic"), std::string::npos) << result.err;
    // With spelling skipped the list does not stand in the way, and status 1 comes from the
    // folder's usual findings.
    EXPECT_EQ(RunIn(game, "qa --skip spelling").status, 1);
}

}  // namespace
}  // namespace orvane
