#include "shell/GameWorkbench.h"

#include "shell/GameSpeller.h"
#include "shell/GlossaryFile.h"

#include <memory>
#include <optional>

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
    // The dictionary takes a while to load; it is loaded only for a spelling
    // check asked for by name, and before the scripts are read, so that a
    // missing dictionary is told before any work is done.
    std::unique_ptr<Speller> speller;
    if (options.speller == nullptr && options.only.contains(check::kSpelling)) {
        speller = MakeGameSpeller(workDir);
        options.speller = speller.get();
    }
    const GameRuns game = LoadGameRuns(workDir, RunTexts::Readable);
    options.withOriginal = game.withOriginal;
    // The glossary's terms are looked for in the originals.
    std::optional<GlossaryCheck> glossary;
    if (options.glossary == nullptr && game.withOriginal &&
        (options.only.empty() || options.only.contains(check::kGlossary))) {
        options.glossary = &glossary.emplace(LoadGlossary(workDir));
    }
    return {game.scripts.size(), CheckTranslation(game.runs, options)};
}

}  // namespace orvane
