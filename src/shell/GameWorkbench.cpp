#include "shell/GameWorkbench.h"

#include "shell/GameSpeller.h"

#include <memory>

namespace orvane {

TranslationStats CountGameTranslation(const std::filesystem::path& workDir)
{
    return GameStats(LoadGameRuns(workDir, RunTexts::StatusOnly));
}

FoundGameRuns FindInAllScripts(const std::filesystem::path& workDir, const RunMatcher& matcher)
{
    FoundGameRuns result{LoadGameRuns(workDir, RunTexts::Readable), {}};
    result.found = FindGameRuns(result.game, matcher);
    return result;
}

GameFindings CheckGameTranslation(const std::filesystem::path& workDir, CheckOptions options)
{
    // The words are judged on several threads, each with a dictionary of its
    // own. The team's word list is read before the scripts, so that a list
    // refused is told before any work is done.
    if (options.speller == nullptr && !options.makeSpeller && options.Wants(check::kSpelling)) {
        options.makeSpeller = GameSpellerMaker(workDir);
    }
    const GameRuns game = LoadGameRuns(workDir, RunTexts::Readable);
    options.withOriginal = game.withOriginal;
    return {game.scripts.size(), CheckTranslation(game.runs, options)};
}

}  // namespace orvane
