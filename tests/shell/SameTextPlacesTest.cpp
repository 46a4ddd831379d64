/*
 * Checks how often the text of one run occurs elsewhere in a game, and how the result is worded
 * for the user. Small games are built in memory, PlacesWithSameText or PlacesWithPrefix counts
 * over them, and SameTextNote and OtherScriptsNamed turn the counts into text. The two counts
 * differ in reach: the first leaves out the opened run, given by script and line, while the second
 * includes it.
 */
#include "shell/SameTextPlaces.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Sets script, line, tag and text and leaves the other fields of the run at their defaults.
TranslationRun GameRun(const std::string& script, std::uint32_t line, const std::string& tag, const std::string& text)
{
    TranslationRun run;
    run.script = script;
    run.line = line;
    run.tag.assign(tag.begin(), tag.end());
    run.text.assign(text.begin(), text.end());
    return run;
}

Bytes AsBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// a01: "[A]hi" twice and "hi"; b01: "[A]hi"; c01: "[A]hi!" and "[A]hi".
GameRuns SmallGame()
{
    GameRuns game;
    game.scripts = {"a01.scr", "b01.scr", "c01.scr"};
    game.runs = {GameRun("a01.scr", 1, "[A]", "hi"),  GameRun("a01.scr", 2, "", "hi"),
                 GameRun("a01.scr", 3, "[A]", "hi"),  GameRun("b01.scr", 1, "[A]", "hi"),
                 GameRun("c01.scr", 1, "[A]", "hi!"), GameRun("c01.scr", 2, "[A]", "hi")};
    return game;
}

struct PlacesCase {
    const char* what;
    std::string run;
    std::string script;
    std::uint32_t line;
    std::size_t runs;
    std::size_t scripts;
    bool inOtherScripts;
    const char* note;
};

TEST(SameTextPlaces, CountOtherRunsWithTheWholeTextAndTheirScripts)
{
    const GameRuns game = SmallGame();
    const PlacesCase cases[] = {
        {"tagged text in three scripts", "[A]hi", "a01.scr", 1, 3, 3, true, "also in 3 places in 3 scripts"},
        {"the same from another script", "[A]hi", "b01.scr", 1, 3, 2, true, "also in 3 places in 2 scripts"},
        {"untagged text: the tag is part of the text", "hi", "a01.scr", 2, 0, 0, false, "in no other place"},
        {"a longer text is another text", "[A]hi!", "c01.scr", 1, 0, 0, false, "in no other place"},
    };
    for (const PlacesCase& test : cases) {
        SCOPED_TRACE(test.what);
        const SameTextPlaces places = PlacesWithSameText(game, AsBytes(test.run), test.script, test.line);
        EXPECT_EQ(places.runs, test.runs);
        EXPECT_EQ(places.scripts, test.scripts);
        EXPECT_EQ(places.inOtherScripts, test.inOtherScripts);
        EXPECT_EQ(SameTextNote(places), test.note);
    }
}

TEST(SameTextPlaces, SayOnePlaceInOneScriptInTheSingular)
{
    // The scripts list stays empty, so the one script counted here comes from the runs.
    GameRuns game;
    game.runs = {GameRun("a01.scr", 1, "", "yes"), GameRun("a01.scr", 4, "", "yes")};
    const SameTextPlaces places = PlacesWithSameText(game, AsBytes("yes"), "a01.scr", 1);
    EXPECT_FALSE(places.inOtherScripts);
    EXPECT_EQ(SameTextNote(places), "also in 1 place in 1 script");
}

TEST(SameTextPlaces, NameTheFirstOtherScriptsAndSayWhenMoreFollow)
{
    GameRuns game;
    for (const char* script : {"a01.scr", "a02.scr", "a07.scr", "b01.scr", "b02.scr"}) {
        game.runs.push_back(GameRun(script, 1, "", "yes"));
        game.runs.push_back(GameRun(script, 2, "", "yes"));
    }
    // Ten equal runs less the opened one give 9, and the second run of a01 keeps that script in
    // the count of 5.
    SameTextPlaces places = PlacesWithSameText(game, AsBytes("yes"), "a01.scr", 1);
    EXPECT_EQ(SameTextNote(places), "also in 9 places in 5 scripts");
    EXPECT_EQ(OtherScriptsNamed(places), "a02.scr, a07.scr, b01.scr …");
    // Eight runs end with b01, so exactly three other scripts remain and the ellipsis goes away.
    game.runs.resize(8);
    EXPECT_EQ(OtherScriptsNamed(PlacesWithSameText(game, AsBytes("yes"), "a01.scr", 1)), "a02.scr, a07.scr, b01.scr");
    EXPECT_EQ(OtherScriptsNamed(PlacesWithSameText(game, AsBytes("yes"), "a01.scr", 9)), "a02.scr, a07.scr, b01.scr");
    game.runs.resize(2);
    EXPECT_EQ(OtherScriptsNamed(PlacesWithSameText(game, AsBytes("yes"), "a01.scr", 1)), "");
}

// The name editor's reach: every run that begins with the tag, the opened one included.
TEST(SameTextPlaces, CountEveryRunThatBeginsWithATag)
{
    const GameRuns game = SmallGame();
    const SameTextPlaces places = PlacesWithPrefix(game, AsBytes("[A]"), "a01.scr");
    EXPECT_EQ(places.runs, 5u);
    EXPECT_EQ(places.scripts, 3u);
    EXPECT_EQ(OtherScriptsNamed(places), "b01.scr, c01.scr");
    // A whole text is also its own prefix, so this finds the single "[A]hi!" of c01.
    EXPECT_EQ(PlacesWithPrefix(game, AsBytes("[A]hi!"), "a01.scr").runs, 1u);
    EXPECT_EQ(PlacesWithPrefix(game, AsBytes("[B]"), "a01.scr").runs, 0u);
}

}  // namespace
}  // namespace orvane
