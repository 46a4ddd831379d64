/*
 * Builds the list of a folder's text runs with their statuses and readings, and answers counts,
 * searches and steps to the next run from it. LoadGameRuns reads the originals on the calling
 * thread, makes the runs of the scripts in parallel and joins them in script order;
 * ListedScriptRuns makes the same kind of list from the phrase list for one script. GameStats and
 * NextRunWithStatus rely on that order, as they walk scripts and runs side by side. Searches and
 * whole-run readings need runs made with RunTexts::Readable, since StatusOnly leaves those texts
 * empty.
 */
#include "shell/GameRuns.h"

#include "base/FileIo.h"
#include "render/ReadableText.h"
#include "script/PhraseList.h"
#include "shell/OriginalGame.h"
#include "text/NamePrefix.h"
#include "text/RunStatus.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <mutex>
#include <thread>

namespace orvane {

namespace {

constexpr std::size_t kMaxThreads = 8;

// A run still as the game had it reads as Japanese: without the letter rule.
bool ReadsAsJapanese(const TranslationRun& run, bool withOriginal)
{
    if (run.status == RunStatus::Untranslated) return true;
    // Without an original, originalText is empty, and an empty text would match it by accident.
    return withOriginal && run.text == run.originalText;
}

std::string ReadableOf(ByteView bytes, bool japanese)
{
    return japanese ? ReadableOriginalText(bytes) : ReadableText(bytes);
}

void SplitAtTag(ByteView run, Bytes& tag, Bytes& text)
{
    const std::size_t tagLength = NamePrefixLength(run);
    tag.assign(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(tagLength));
    text.assign(run.begin() + static_cast<std::ptrdiff_t>(tagLength), run.end());
}

// Sets the status before the readings, since ReadsAsJapanese looks at it. Phrase numbers count
// from 1, and a null `original` leaves the original's fields empty and takes the status from the
// present bytes alone.
TranslationRun MakeGameRun(const std::string& script, std::size_t number, const TextRun& run, const TextRun* original,
                           RunTexts texts)
{
    TranslationRun made;
    made.script = script;
    made.line = static_cast<std::uint32_t>(number);
    made.address = run.address;
    SplitAtTag(run.text, made.tag, made.text);
    if (original != nullptr) {
        SplitAtTag(original->text, made.originalTag, made.originalText);
        made.status = StatusOfText(made.tag, made.text, made.originalTag, made.originalText);
    } else {
        made.status = StatusOfText(made.tag, made.text);
    }
    if (texts == RunTexts::Readable) {
        made.readable = ReadableOf(made.text, ReadsAsJapanese(made, original != nullptr));
        if (original != nullptr) made.originalReadable = ReadableOriginalText(made.originalText);
    }
    return made;
}

// Calls `work(i)` for every i below `count`, spread over a few threads: the
// scripts are independent, and reading 77,000 runs is worth the cores.
template <typename Work>
void InParallel(std::size_t count, Work&& work)
{
    // hardware_concurrency() may return 0 when the count is unknown, which becomes 1; 16 becomes
    // 8.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads);
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        // The atomic counter hands an index to one worker only, and a worker busy with a long
        // script does not hold up the others.
        for (std::size_t at = next++; at < count; at = next++) {
            try {
                work(at);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                // The first failure to get the lock is kept; the workers go on with the remaining
                // indexes.
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 8 threads and 3 items start 2 more.
    for (std::size_t t = 1; t < std::min(threads, count); ++t) pool.emplace_back(worker);
    worker();
    // Joining comes first because the workers use this function's locals, and `failure` can then
    // be read without the lock.
    for (std::thread& thread : pool) thread.join();
    if (failure) std::rethrow_exception(failure);
}

std::vector<TranslationRun> ScriptRuns(const std::filesystem::path& workDir, const std::string& name,
                                       const std::vector<TextRun>* original, RunTexts texts)
{
    const std::vector<TextRun> runs = ListTextRuns(ReadWholeFile(workDir / name, kBufferCapacity));
    std::vector<TranslationRun> made;
    made.reserve(runs.size());
    for (std::size_t at = 0; at < runs.size(); ++at) {
        // A script may have more runs than its original: with 10 against 8, runs 9 and 10 get no
        // original.
        const TextRun* kept = original != nullptr && at < original->size() ? &(*original)[at] : nullptr;
        made.push_back(MakeGameRun(name, at + 1, runs[at], kept, texts));
    }
    return made;
}

// A tag still the original's reads as Japanese; a renamed one (or any tag
// when no original is kept) as the page reads it.
std::string TagReadable(bool withOriginal, const TranslationRun& run)
{
    return ReadableOf(run.tag, withOriginal && run.tag == run.originalTag);
}

bool Matches(const GameRuns& game, const TranslationRun& run, const RunMatcher& matcher)
{
    return matcher.Matches(SearchableGameRun(game.withOriginal, run));
}

}  // namespace

SearchableRun SearchableGameRun(bool withOriginal, const TranslationRun& run)
{
    const std::string original = withOriginal ? ReadableOriginalText(run.originalTag) + run.originalReadable : "";
    return MakeSearchableRun(run.address, run.status, TagReadable(withOriginal, run) + run.readable, original);
}

GameRuns ListedScriptRuns(const AppState& state)
{
    GameRuns game;
    const std::optional<OriginalGame> original = OriginalGame::Open(state.workDir);
    game.withOriginal = original.has_value();
    const std::string& name = state.selectedScriptName;
    game.scripts.push_back(name);
    const PhraseList& list = state.phrases;
    for (std::size_t at = 0; at < list.lines.size() && at < list.entries.size(); ++at) {
        const std::string& line = list.lines[at];
        const ByteView bytes = AsBytes(line);
        // Cuts the list's prefix off the line; the min keeps a line shorter than the prefix from
        // being read past its end and makes its text empty.
        const TextRun run{list.entries[at].address, Bytes(bytes.begin() + std::min(bytes.size(), kListLinePrefixLength), bytes.end())};
        const TextRun* kept = original ? original->Run(name, at + 1) : nullptr;
        game.runs.push_back(MakeGameRun(name, at + 1, run, kept, RunTexts::Readable));
    }
    return game;
}

std::optional<std::size_t> NextRunWithStatus(const GameRuns& game, RunStatus status, const std::string& script,
                                             std::uint32_t line, bool forward)
{
    const std::size_t count = game.runs.size();
    if (count == 0) return std::nullopt;
    // `start`: the first run at or after the place (runs lie script after
    // script, in the order of game.scripts).
    const std::size_t scriptIndex =
        static_cast<std::size_t>(std::find(game.scripts.begin(), game.scripts.end(), script) - game.scripts.begin());
    // Stays at count when no run lies at or after the place, as for an unknown script; forward
    // then begins at run 0, backward at the last.
    std::size_t start = count;
    for (std::size_t at = 0, runScript = 0; at < count; ++at) {
        while (runScript < game.scripts.size() && game.scripts[runScript] != game.runs[at].script) ++runScript;
        if (runScript > scriptIndex || (runScript == scriptIndex && game.runs[at].line >= line)) {
            start = at;
            break;
        }
    }
    // Forward begins behind the run at the place, backward before it.
    const bool atPlace = start < count && game.runs[start].script == script && game.runs[start].line == line;
    for (std::size_t step = 0; step < count; ++step) {
        std::size_t at = 0;
        if (forward) {
            // With 5 runs and start 2 at the place, this visits 3, 4, 0, 1, 2.
            at = (start + (atPlace ? 1 : 0) + step) % count;
        } else {
            // Adding count keeps the unsigned sum from dropping below zero; the same start visits
            // 1, 0, 4, 3, 2.
            at = (start + count - 1 - step) % count;
        }
        if (game.runs[at].status == status) return at;
    }
    return std::nullopt;
}

GameRuns LoadGameRuns(const std::filesystem::path& workDir, RunTexts texts)
{
    GameRuns game;
    const std::optional<OriginalGame> original = OriginalGame::Open(workDir);
    game.withOriginal = original.has_value();
    for (const DirEntry& entry : SearchDirectory(workDir, "*.scr")) game.scripts.push_back(entry.name);
    // The original's runs are read first, one script after another: it keeps
    // what it has read, and that keeping is not shared between threads.
    std::vector<const std::vector<TextRun>*> originals(game.scripts.size(), nullptr);
    if (original) {
        for (std::size_t at = 0; at < game.scripts.size(); ++at) originals[at] = &original->Runs(game.scripts[at]);
    }
    std::vector<std::vector<TranslationRun>> perScript(game.scripts.size());
    // The workers write to separate slots of perScript, so no lock is needed.
    InParallel(game.scripts.size(), [&](std::size_t at) {
        perScript[at] = ScriptRuns(workDir, game.scripts[at], originals[at], texts);
    });
    std::size_t total = 0;
    for (const auto& runs : perScript) total += runs.size();
    game.runs.reserve(total);
    // Joined by script index, so the order does not depend on which thread finished first.
    for (auto& runs : perScript) std::move(runs.begin(), runs.end(), std::back_inserter(game.runs));
    return game;
}

TranslationStats GameStats(const GameRuns& game)
{
    std::vector<ScriptStatusCounts> scripts;
    scripts.reserve(game.scripts.size());
    std::size_t at = 0;
    for (const std::string& name : game.scripts) {
        ScriptStatusCounts counts{name, {}};
        // `at` carries on from script to script. With 2, 0 and 1 runs it goes to 2, stays, then
        // goes to 3, and the script without runs gets zero counts.
        for (; at < game.runs.size() && game.runs[at].script == name; ++at) counts.counts.Add(game.runs[at].status);
        scripts.push_back(std::move(counts));
    }
    return SummarizeScripts(std::move(scripts));
}

std::string WholeRunReadable(const GameRuns& game, const TranslationRun& run)
{
    return TagReadable(game.withOriginal, run) + run.readable;
}

std::optional<std::string> WholeOriginalReadable(const GameRuns& game, const TranslationRun& run)
{
    // Tells a missing original from one that reads as an empty string.
    if (!game.withOriginal) return std::nullopt;
    return ReadableOriginalText(run.originalTag) + run.originalReadable;
}

std::vector<std::size_t> FindGameRuns(const GameRuns& game, const RunMatcher& matcher)
{
    // Holds char rather than bool, because vector<bool> packs bits and threads writing
    // neighbouring ones would race.
    std::vector<char> matches(game.runs.size(), 0);
    constexpr std::size_t kSlice = 2048;
    // Rounds up: 5000 runs make 3 slices, the last from 4096 to 4999, and no runs make none. The
    // matcher is used by several threads at once.
    InParallel((game.runs.size() + kSlice - 1) / kSlice, [&](std::size_t slice) {
        const std::size_t end = std::min(game.runs.size(), (slice + 1) * kSlice);
        for (std::size_t at = slice * kSlice; at < end; ++at) matches[at] = Matches(game, game.runs[at], matcher);
    });
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at < matches.size(); ++at) {
        if (matches[at]) found.push_back(at);
    }
    return found;
}

}  // namespace orvane
