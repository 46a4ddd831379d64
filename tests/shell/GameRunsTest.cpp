/*
 * Loads the runs of all scripts of a folder and checks how they are listed, judged, counted,
 * searched and stepped through. LoadGameRuns puts them into one flat list, script after script,
 * and the search and the stepping answer with positions in it, which the tests turn back into
 * script and line. The expected table below describes the shared WorkbenchGame folder, and later
 * cases lean on its lines, addresses and statuses. Whether the folder has an original matters
 * throughout, because it changes both what a search can match and how a run is judged.
 */
#include "shell/GameRuns.h"

#include "WorkbenchGame.h"
#include "base/Errors.h"
#include "text/RunStatus.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// One run as the workbench lists it.
struct ListedRun {
    // Holds plain values, so that whole lists can be compared at once and need no GameRuns to be
    // read.
    std::string script;
    std::uint32_t line = 0;
    std::uint32_t address = 0;
    std::string status;
    std::string text;
    std::string original;
    bool operator==(const ListedRun&) const = default;
};

// GoogleTest finds this by argument type and uses it for failures, which then show readable text
// instead of raw bytes.
void PrintTo(const ListedRun& run, std::ostream* out)
{
    *out << run.script << ":" << run.line << " @" << run.address << " " << run.status << " \"" << run.text << "\" / \""
         << run.original << "\"";
}

std::vector<ListedRun> Listed(const GameRuns& game, const std::vector<std::size_t>& positions)
{
    std::vector<ListedRun> listed;
    for (const std::size_t at : positions) {
        const TranslationRun& run = game.runs[at];
        // The readable texts are asked for with the game as well as the run, so the run must come
        // from that same game. A missing original becomes "(none)" to stay apart from an empty
        // one.
        listed.push_back({run.script, run.line, run.address, std::string(RunStatusName(run.status)),
                          WholeRunReadable(game, run), WholeOriginalReadable(game, run).value_or("(none)")});
    }
    return listed;
}

std::vector<std::size_t> AllRuns(const GameRuns& game)
{
    std::vector<std::size_t> all(game.runs.size());
    for (std::size_t at = 0; at < all.size(); ++at) all[at] = at;
    return all;
}

// Line numbers start again at 1 in each script. A speaker's tag does not decide the status:
// b01.scr 2 has a Cyrillic name but Japanese speech and is untranslated. "OK." counts as
// translated because it differs from its original, and a run with both Japanese and Cyrillic
// speech is mixed.
const std::vector<ListedRun> kRunsWithOriginal = {
    {"a01.scr", 1, 0x00, "translated", "[ Харуто] : Да.", "［ハルト］：はい。"},
    {"a01.scr", 2, 0x12, "untranslated", "いいえ。", "いいえ。"},
    {"a01.scr", 3, 0x1c, "neutral", "……", "……"},
    {"a01.scr", 4, 0x22, "mixed", "ちょっとподожди.", "ちょっと待って。"},
    {"a01.scr", 5, 0x36, "translated", "OK.", "わかった。"},
    {"b01.scr", 1, 0x00, "translated", "Спасибо!", "ありがとう！"},
    {"b01.scr", 2, 0x0c, "untranslated", "[ Харуто] : はい。", "［ハルト］：はい。"},
    {"b01.scr", 3, 0x20, "translated", "Снег.", "雪だ。"},
};

TEST(GameRuns, ListEveryRunOfEveryScriptWithItsOriginalAndStatus)
{
    const test::WorkbenchGame folder(true);
    const GameRuns game = LoadGameRuns(folder.dir.path());
    EXPECT_TRUE(game.withOriginal);
    EXPECT_EQ(game.scripts, (std::vector<std::string>{"a01.scr", "b01.scr"}));
    EXPECT_EQ(Listed(game, AllRuns(game)), kRunsWithOriginal);
}

TEST(GameRuns, WithoutAnOriginalJudgeEachRunByItsOwnUnits)
{
    const test::WorkbenchGame folder(false);
    const GameRuns game = LoadGameRuns(folder.dir.path());
    EXPECT_FALSE(game.withOriginal);
    // The same table serves both cases, since losing the original changes only the original texts
    // and the one status set below.
    std::vector<ListedRun> expected = kRunsWithOriginal;
    for (ListedRun& run : expected) run.original = "(none)";
    expected[4].status = "neutral";  // "OK." has no Cyrillic and no Japanese letter
    EXPECT_EQ(Listed(game, AllRuns(game)), expected);
}

TEST(GameRuns, CountEveryScriptAndTheWholeGame)
{
    const test::WorkbenchGame folder(true);
    // Counting needs no texts, so the runs are loaded with their statuses only.
    const TranslationStats stats = GameStats(LoadGameRuns(folder.dir.path(), RunTexts::StatusOnly));
    ASSERT_EQ(stats.scripts.size(), 2u);
    EXPECT_EQ(stats.scripts[0].name, "a01.scr");
    EXPECT_EQ(stats.scripts[0].counts, (StatusCounts{.translated = 2, .mixed = 1, .untranslated = 1, .neutral = 1}));
    EXPECT_EQ(stats.scripts[1].counts, (StatusCounts{.translated = 2, .mixed = 0, .untranslated = 1, .neutral = 0}));
    // The totals are the sums over both scripts and add up to the eight runs of the table.
    EXPECT_EQ(stats.total, (StatusCounts{.translated = 4, .mixed = 1, .untranslated = 2, .neutral = 1}));
}

TEST(GameRuns, CountAScriptWithoutRunsAsAScriptOfNone)
{
    const test::WorkbenchGame folder(false);
    // A single byte that holds no run. The script must still get its row, or the list of scripts
    // would not match the folder.
    folder.dir.Write("c01.scr", Bytes{0x22});
    const TranslationStats stats = GameStats(LoadGameRuns(folder.dir.path()));
    ASSERT_EQ(stats.scripts.size(), 3u);
    EXPECT_EQ(stats.scripts[2].name, "c01.scr");
    EXPECT_EQ(stats.scripts[2].counts, StatusCounts{});
}

// An unset status accepts any status and an empty pattern any text, so a case can test one
// condition alone.
struct FindCase {
    const char* pattern;
    std::optional<RunStatus> status;
    bool withOriginal;
    std::vector<std::pair<std::string, std::uint32_t>> found;  // script and line
};

class FindInGame : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindInGame, MatchesTheWholeRunsAndTheirOriginals)
{
    const test::WorkbenchGame folder(GetParam().withOriginal);
    // Loaded with the texts, unlike the counting and stepping tests, because the pattern is
    // matched against them.
    const GameRuns game = LoadGameRuns(folder.dir.path());
    std::vector<std::pair<std::string, std::uint32_t>> found;
    for (const std::size_t at : FindGameRuns(game, RunMatcher(GetParam().pattern, GetParam().status))) {
        found.emplace_back(game.runs[at].script, game.runs[at].line);
    }
    EXPECT_EQ(found, GetParam().found) << GetParam().pattern;
}

// Case is ignored in Cyrillic and Latin. With an original, はい also finds a01.scr 1, whose own text
// is already Russian; without one only b01.scr 2 is left. Numbers are read as hexadecimal
// addresses with or without 0x, so "20" finds the run at 0x20. Status and text must both hold:
// "ok" as translated finds nothing without an original, since "OK." is neutral then.
INSTANTIATE_TEST_SUITE_P(GameRuns, FindInGame,
                         ::testing::Values(FindCase{"да", std::nullopt, true, {{"a01.scr", 1}}},
                                           FindCase{"СНЕГ", std::nullopt, false, {{"b01.scr", 3}}},
                                           FindCase{"はい", std::nullopt, true, {{"a01.scr", 1}, {"b01.scr", 2}}},
                                           FindCase{"はい", std::nullopt, false, {{"b01.scr", 2}}},
                                           FindCase{"харуто", std::nullopt, false, {{"a01.scr", 1}, {"b01.scr", 2}}},
                                           FindCase{"ハルト", std::nullopt, true, {{"a01.scr", 1}, {"b01.scr", 2}}},
                                           FindCase{"0x22", std::nullopt, false, {{"a01.scr", 4}}},
                                           FindCase{"20", std::nullopt, true, {{"b01.scr", 3}}},
                                           FindCase{
                                               "", RunStatus::Untranslated, true, {{"a01.scr", 2}, {"b01.scr", 2}}},
                                           FindCase{"", RunStatus::Neutral, false, {{"a01.scr", 3}, {"a01.scr", 5}}},
                                           FindCase{"ok", RunStatus::Translated, true, {{"a01.scr", 5}}},
                                           FindCase{"ok", RunStatus::Translated, false, {}},
                                           FindCase{"待って", RunStatus::Mixed, true, {{"a01.scr", 4}}},
                                           FindCase{"nothing here", std::nullopt, true, {}}));

TEST(GameRuns, RaiseTheFileLayersErrorForAScriptThatCannotBeRead)
{
    const test::WorkbenchGame folder(false);
    // One byte over the capacity is the smallest script that cannot be read. It fails the whole
    // load and is not silently left out.
    folder.dir.Write("big.scr", Bytes(kBufferCapacity + 1, 0x22));  // past the script buffer
    EXPECT_THROW(LoadGameRuns(folder.dir.path()), Error);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

struct NextCase {
    const char* script;
    std::uint32_t line;
    bool forward;
    std::pair<std::string, std::uint32_t> next;
};

class NextUntranslated : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextUntranslated, GoesOnAcrossScriptsAndRoundPastTheEnd)
{
    const test::WorkbenchGame folder(true);  // untranslated: a01.scr 2 and b01.scr 2
    const GameRuns game = LoadGameRuns(folder.dir.path(), RunTexts::StatusOnly);
    const std::optional<std::size_t> next =
        NextRunWithStatus(game, RunStatus::Untranslated, GetParam().script, GetParam().line, GetParam().forward);
    // An assertion, because the next line dereferences the result.
    ASSERT_TRUE(next);
    EXPECT_EQ(std::pair(game.runs[*next].script, game.runs[*next].line), GetParam().next);
}

// The search leaves the starting run out: from a01.scr 2 forward it goes to b01.scr 2. Past the
// last run it goes on at the first, and backward from the first match it comes round to the last.
// A starting line need not be untranslated itself, and a script that is not in the folder still
// gets an answer.
INSTANTIATE_TEST_SUITE_P(
    GameRuns, NextUntranslated,
    ::testing::Values(NextCase{"a01.scr", 0, true, {"a01.scr", 2}}, NextCase{"a01.scr", 2, true, {"b01.scr", 2}},
                      NextCase{"a01.scr", 3, true, {"b01.scr", 2}}, NextCase{"b01.scr", 2, true, {"a01.scr", 2}},
                      NextCase{"b01.scr", 3, true, {"a01.scr", 2}}, NextCase{"b01.scr", 2, false, {"a01.scr", 2}},
                      NextCase{"a01.scr", 2, false, {"b01.scr", 2}}, NextCase{"b01.scr", 1, false, {"a01.scr", 2}},
                      NextCase{"gone.scr", 1, true, {"a01.scr", 2}}));

TEST(GameRuns, NoRunWithTheStatusIsNoNextOne)
{
    const test::WorkbenchGame folder(true);
    const GameRuns game = LoadGameRuns(folder.dir.path(), RunTexts::StatusOnly);
    // The only mixed run is a01.scr 4, at position 3. Starting on it, the search goes all the way
    // round and returns that same run, so no result means that the status occurs nowhere.
    EXPECT_EQ(NextRunWithStatus(game, RunStatus::Mixed, "a01.scr", 4, true), std::optional<std::size_t>(3));
    EXPECT_EQ(NextRunWithStatus(GameRuns{}, RunStatus::Mixed, "a01.scr", 1, true), std::nullopt);
}

TEST(GameRuns, TheListedScriptsRunsAreThoseOfItsFile)
{
    const test::WorkbenchGame folder(true);
    AppState state;
    state.workDir = folder.dir.path();
    state.selectedScriptName = (folder.dir / "b01.scr").string();  // kept in full, as choosing a script keeps it
    // The phrases are put into the state directly, from the same runs the folder's b01.scr is
    // expected to hold, so the two ways of loading can be compared.
    AppendPhrases(test::WorkbenchGame::ScriptOf(test::WorkbenchGame::CurrentRuns("b01.scr")), state.phrases);
    const GameRuns listed = ListedScriptRuns(state);
    const GameRuns all = LoadGameRuns(folder.dir.path());
    // Checked first, because the loop reads three runs by index.
    ASSERT_EQ(listed.runs.size(), 3u);
    for (std::size_t at = 0; at < 3; ++at) {
        // The five runs of a01.scr come first in the whole game, so those of b01.scr start at
        // position 5.
        const TranslationRun& expected = all.runs[5 + at];
        EXPECT_EQ(listed.runs[at].status, expected.status);
        // Each run is read through the game it came from. Positions differ between the two, but
        // the texts must not.
        EXPECT_EQ(WholeRunReadable(listed, listed.runs[at]), WholeRunReadable(all, expected));
        EXPECT_EQ(WholeOriginalReadable(listed, listed.runs[at]), WholeOriginalReadable(all, expected));
    }
}

}  // namespace
}  // namespace orvane
