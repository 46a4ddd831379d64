/*
 * Fills a translation memory with the folder's translated runs and its memory files, and asks it
 * for suggestions for a run. The pairs are stored in one group per script, which lets Refresh
 * replace only the groups that differ. `scripts_` is the record of the script groups last handed
 * to the memory, so both must change together. Speaker names and glossary terms are gathered once,
 * when the object is built.
 */
#include "shell/GameMemory.h"

#include "render/ReadableText.h"
#include "shell/GlossaryFile.h"
#include "text/NamePrefix.h"

#include <algorithm>
#include <set>

namespace orvane {

namespace {

std::map<std::string, std::vector<MemoryUnit>> PairsByScript(const GameRuns& game)
{
    std::map<std::string, std::vector<MemoryUnit>> scripts;
    // Without the original there is nothing to pair a translation with, so no script gives a
    // group.
    if (!game.withOriginal) return scripts;
    for (const TranslationRun& run : game.runs) {
        if (run.status != RunStatus::Translated || run.originalReadable.empty() || run.readable.empty()) continue;
        scripts[run.script].push_back({run.originalReadable, run.readable, RunSource(run)});
    }
    return scripts;
}

bool SameUnits(const std::vector<MemoryUnit>& a, const std::vector<MemoryUnit>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MemoryUnit& x, const MemoryUnit& y) {
        return x.original == y.original && x.translation == y.translation && x.source == y.source;
    });
}

// Blanks around a name: ASCII and the ideographic space.
std::string Trimmed(std::string name)
{
    // The ideographic space takes three bytes in UTF-8, hence the steps of 3 below: an ideographic
    // space, "Ann" and a plain blank lose 3 bytes in front and 1 behind.
    auto blankAtStart = [&] { return name.starts_with(' ') || name.starts_with("\u3000"); };
    auto blankAtEnd = [&] { return name.ends_with(' ') || name.ends_with("\u3000"); };
    while (!name.empty() && blankAtStart()) name.erase(0, name.starts_with(' ') ? 1 : 3);
    while (!name.empty() && blankAtEnd()) name.resize(name.size() - (name.ends_with(' ') ? 1 : 3));
    return name;
}

}  // namespace

std::string RunSource(const TranslationRun& run)
{
    return run.script + ":" + std::to_string(run.line);
}

std::vector<std::string> SpeakerNames(const GameRuns& game)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const TranslationRun& run : game.runs) {
        const ByteView tag = game.withOriginal ? ByteView(run.originalTag) : ByteView(run.tag);
        if (tag.empty()) continue;
        const Bytes name = NameOfPrefix(tag);
        std::string readable = Trimmed(ReadableOriginalText(name));
        // The set drops repeated names while the vector keeps the order of first appearance;
        // insert() copies the name before it is moved.
        if (!readable.empty() && seen.insert(readable).second) names.push_back(std::move(readable));
    }
    return names;
}

std::optional<std::size_t> FindRun(const GameRuns& game, const std::string& script, std::uint32_t line)
{
    for (std::size_t at = 0; at < game.runs.size(); ++at) {
        if (game.runs[at].script == script && game.runs[at].line == line) return at;
    }
    return std::nullopt;
}

GameMemory::GameMemory(const GameRuns& game, const std::vector<MemoryFile>& files, const Glossary& glossary)
    : names_(SpeakerNames(game))
{
    for (std::string& term : GlossaryTerms(glossary)) names_.push_back(std::move(term));
    // Built only after the glossary terms have joined the speaker names, since it is given the
    // list here.
    memory_ = std::make_unique<TranslationMemory>(names_);
    scripts_ = PairsByScript(game);
    for (const auto& [script, units] : scripts_) memory_->SetGroup(script, units);
    for (const MemoryFile& file : files) {
        std::vector<MemoryUnit> units;
        units.reserve(file.units.size());
        for (const TmxUnit& unit : file.units) units.push_back({unit.source, unit.target, file.name});
        // A memory file's group is kept apart from the scripts' by a name no script can have.
        memory_->SetGroup("/" + file.name, std::move(units));
    }
}

void GameMemory::Refresh(const GameRuns& game)
{
    std::map<std::string, std::vector<MemoryUnit>> now = PairsByScript(game);
    for (const auto& [script, units] : scripts_) {
        // A script that lost its last pair is missing from `now`; an empty group takes its old
        // pairs out of the memory.
        if (!now.contains(script)) memory_->SetGroup(script, {});
    }
    for (const auto& [script, units] : now) {
        const auto before = scripts_.find(script);
        if (before == scripts_.end() || !SameUnits(before->second, units)) memory_->SetGroup(script, units);
    }
    // Replaced last, because both loops compare with the previous state.
    scripts_ = std::move(now);
}

std::vector<Suggestion> GameMemory::For(const TranslationRun& run, int minScore) const
{
    const std::string source = RunSource(run);
    SuggestOptions options;
    options.minScore = minScore;
    // The run's own pair is in the memory under this source and would otherwise come back as a
    // perfect match for itself.
    options.exceptSource = source;
    // Without a kept original, a run still in Japanese is its own original.
    const bool ownOriginal = run.originalReadable.empty() && run.status == RunStatus::Untranslated;
    // A run that has neither an original reading nor the untranslated status is looked up with an
    // empty text.
    return memory_->Suggest(ownOriginal ? run.readable : run.originalReadable, options);
}

FolderMemory LoadFolderMemory(const AppState& state)
{
    FolderMemory folder;
    folder.game = LoadGameRuns(state.workDir);
    // The runs must be loaded before this line, as the memory takes its names and pairs from them.
    folder.memory = std::make_unique<GameMemory>(folder.game, LoadMemoryFiles(state.workDir), LoadGlossary(state));
    return folder;
}

}  // namespace orvane
