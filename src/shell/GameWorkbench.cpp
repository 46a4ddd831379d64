#include "shell/GameWorkbench.h"

#include "shell/GameSpeller.h"
#include "shell/GlossaryFile.h"

#include "base/ParallelMap.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace orvane {

namespace {

// About one speller for every 3,500 translated runs, whose words are a
// thousand or so the others do not have, up to one per thread.
std::size_t SpellersForRuns(const std::vector<TranslationRun>& runs, std::size_t jobs)
{
    const std::size_t translated =
        static_cast<std::size_t>(std::count_if(runs.begin(), runs.end(), [](const TranslationRun& run) {
            return run.status == RunStatus::Translated || run.status == RunStatus::Mixed;
        }));
    return std::clamp<std::size_t>(translated / 3500, 1, ParallelJobs(jobs));
}

}  // namespace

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
    SpellerMaker make;
    if (options.speller == nullptr && !options.makeSpeller && options.Wants(check::kSpelling)) {
        make = GameSpellerMaker(workDir);
    }
    const GameRuns game = LoadGameRuns(workDir, RunTexts::Readable);
    options.withOriginal = game.withOriginal;
    // The glossary's terms are looked for in the originals.
    std::optional<GlossaryCheck> glossary;
    if (options.glossary == nullptr && game.withOriginal && options.Wants(check::kGlossary)) {
        options.glossary = &glossary.emplace(LoadGlossary(workDir));
    }
    // The spellers load while the other checks run.
    std::optional<SpellersMadeAhead> ahead;
    if (make) {
        ahead.emplace(make, SpellersForRuns(game.runs, options.jobs));
        options.makeSpeller = ahead->Maker();
    }
    return {game.scripts.size(), CheckTranslation(game.runs, options)};
}

GameCheck CheckGameWithoutSpelling(const std::filesystem::path& workDir, CheckOptions options)
{
    GameCheck check{LoadGameRuns(workDir, RunTexts::Readable), {}, {}};
    options.withOriginal = check.game.withOriginal;
    check.options = options;
    options.skip.insert(std::string(check::kSpelling));
    std::optional<GlossaryCheck> glossary;
    if (options.glossary == nullptr && options.withOriginal && options.Wants(check::kGlossary)) {
        options.glossary = &glossary.emplace(LoadGlossary(workDir));
    }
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
    check.findings =
        MergeFindings(check.game.runs, std::move(check.findings), CheckTranslation(check.game.runs, options));
}

}  // namespace orvane
