#pragma once

#include "shell/GameRuns.h"
#include "text/CheckFinding.h"
#include "text/RunSearch.h"
#include "text/TranslationChecks.h"
#include "text/TranslationStats.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane {

// The workbench's commands over every compiled script of a game folder, read
// only: stats, find and the translation checks. The command-line tool and the
// desktop tool call these and show what they return, each in its own way. A
// script that cannot be read raises the file layer's error; a folder without
// compiled scripts gives empty results, which each front end tells apart
// (`scripts` is empty then).

// stats: the counts of every script, in the file list's order, and their total.
TranslationStats CountGameTranslation(const std::filesystem::path& workDir);

// find: the game's runs with their readable texts, and the positions in
// game.runs of those the matcher keeps, in game order.
struct FoundGameRuns {
    GameRuns game;
    std::vector<std::size_t> found;
};
FoundGameRuns FindInAllScripts(const std::filesystem::path& workDir, const RunMatcher& matcher);

// qa: the findings of the checks `options` asks for over every run of the
// game. The spelling check, unless `options` leaves it out or brings a
// dictionary, gets the game's spellers (shell/GameSpeller.h), one for each
// thread; the checks that compare with the original run only when one is
// kept.
struct GameFindings {
    std::size_t scripts = 0;  // the compiled scripts checked
    std::vector<Finding> findings;
};
GameFindings CheckGameTranslation(const std::filesystem::path& workDir, CheckOptions options);

// The same check in two steps, as the desktop tool shows it: every check but
// spelling at once, then the spelling in the background, which joins them.
// Together they give what CheckGameTranslation gives for the same options.
struct GameCheck {
    GameRuns game;
    CheckOptions options;           // as asked, withOriginal set from the folder
    std::vector<Finding> findings;  // all but spelling, then all
};
GameCheck CheckGameWithoutSpelling(const std::filesystem::path& workDir, CheckOptions options);
// Adds the spelling findings to the check's, judging the words not yet in
// `verdicts` with the game's spellers (kept in `verdicts` for the next
// check); `progress` as the words are judged. Nothing when the options leave
// spelling out.
void AddGameSpelling(GameCheck& check, const std::filesystem::path& workDir, SpellingVerdicts& verdicts,
                     const SpellingProgress& progress = {});

}  // namespace orvane
