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

GameCheck CheckGameWithoutSpelling(const std::filesystem::path& workDir, CheckOptions options)
{
    GameCheck check{LoadGameRuns(workDir, RunTexts::Readable), {}, {}};
    options.withOriginal = check.game.withOriginal;
    check.options = options;
    options.skip.insert(std::string(check::kSpelling));
    check.findings = CheckTranslation(check.game.runs, options);
    return check;
}

void AddGameSpelling(GameCheck& check, const std::filesystem::path& workDir, SpellingVerdicts& verdicts,
                     const SpellingProgress& progress)
{
    if (!check.options.Wants(check::kSpelling)) return;
    CheckOptions options = check.options;
    options.only = {std::string(check::kSpelling)};
    if (options.speller == nullptr && !options.makeSpeller) options.makeSpeller = GameSpellerMaker(workDir);
    options.spellingVerdicts = &verdicts;
    options.spellingProgress = progress;
    check.findings = MergeFindings(check.game.runs, std::move(check.findings), CheckTranslation(check.game.runs, options));
}

}  // namespace orvane
