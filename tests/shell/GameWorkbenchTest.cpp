// The workbench's commands as both front ends call them: what they read of
// the folder and which checks they run.
#include "shell/GameWorkbench.h"

#include "TempDir.h"
#include "WorkbenchGame.h"
#include "text/Fit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane {
namespace {

// A speller that knows only the words it is given.
class WordList : public Speller {
public:
    explicit WordList(std::vector<std::string> words) : words_(std::move(words)) {}
    bool IsKnown(const std::string& word) override
    {
        return std::find(words_.begin(), words_.end(), word) != words_.end();
    }
    std::vector<std::string> Suggest(const std::string&) override { return {}; }

private:
    std::vector<std::string> words_;
};

std::vector<std::string> Checks(const std::vector<Finding>& findings)
{
    std::vector<std::string> checks;
    for (const Finding& finding : findings) {
        checks.push_back(finding.script + ":" + std::to_string(finding.line) + " " + finding.check);
    }
    return checks;
}

// With spelling skipped no word is judged; a speller given is the one asked,
// not the game's.
TEST(GameWorkbench, SpellingIsCheckedWithTheSpellerGivenOrNotAtAll)
{
    const test::WorkbenchGame game(true);
    CheckOptions noSpelling;
    noSpelling.skip = {"spelling"};
    EXPECT_EQ(Checks(CheckGameTranslation(game.dir.path(), noSpelling).findings),
              (std::vector<std::string>{"a01.scr:2 untranslated", "a01.scr:4 mixed", "b01.scr:2 untranslated"}));
    WordList words({"Да", "OK", "Спасибо", "Харуто", "подожди"});
    CheckOptions options;
    options.only = {"spelling"};
    options.speller = &words;
    const GameFindings checked = CheckGameTranslation(game.dir.path(), options);
    EXPECT_EQ(checked.scripts, 2u);
    EXPECT_EQ(Checks(checked.findings), (std::vector<std::string>{"b01.scr:3 spelling"}));
}

TEST(GameWorkbench, AFolderWithoutScriptsGivesEmptyResults)
{
    const test::TempDir empty;
    EXPECT_TRUE(CountGameTranslation(empty.path()).scripts.empty());
    EXPECT_TRUE(FindInAllScripts(empty.path(), RunMatcher("a")).game.scripts.empty());
    const GameFindings checked = CheckGameTranslation(empty.path(), CheckOptions());
    EXPECT_EQ(checked.scripts, 0u);
    EXPECT_TRUE(checked.findings.empty());
}

TEST(GameWorkbench, FindGivesTheRunsWithTheirReadableTexts)
{
    const test::WorkbenchGame game(true);
    const FoundGameRuns result = FindInAllScripts(game.dir.path(), RunMatcher("харуто"));
    ASSERT_EQ(result.found.size(), 2u);
    EXPECT_EQ(WholeRunReadable(result.game, result.game.runs[result.found[1]]), "[ Харуто] : はい。");
}

}  // namespace
}  // namespace orvane
