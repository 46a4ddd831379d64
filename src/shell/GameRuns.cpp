/*
 * Builds the list of a folder's text runs and answers the workbench's questions from it: counts,
 * searches, readable texts and the next run with a status. Loading reads the scripts on several
 * threads, pairs each run with the original's run of the same number, then joins the results in
 * the order of game.scripts. That order is what the rest rests on, since the counts and the step
 * to the next run walk scripts and runs side by side. Searching needs runs made with
 * RunTexts::Readable, as it matches their readable fields.
 */
#include "shell/GameRuns.h"

#include "base/AsciiCase.h"
#include "base/FileIo.h"
#include "render/ReadableText.h"
#include "script/PhraseList.h"
#include "shell/OriginalGame.h"
#include "shell/SharedSpeller.h"
#include "text/NamePrefix.h"
#include "text/RunStatus.h"
#include "text/TypedReading.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace orvane {

namespace {

constexpr std::size_t kMaxThreads = 8;

// Cuts the run in two without dropping a byte: tag followed by text is the run again. A run where
// NamePrefixLength gives 0 has an empty tag and is all text.
void SplitAtTag(ByteView run, Bytes& tag, Bytes& text)
{
    const std::size_t tagLength = NamePrefixLength(run);
    tag.assign(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(tagLength));
    text.assign(run.begin() + static_cast<std::ptrdiff_t>(tagLength), run.end());
}

// The run beside its original, with its status and, when asked, the typed
// readings of its text and of its original's (text/TypedReading.h): an
// original that holds Russian reads as typed, any other as Japanese.
TranslationRun MakeGameRun(const std::string& script, std::size_t number, const TextRun& run, const TextRun* original,
                           RunTexts texts, TypedReader& reader)
{
    TranslationRun made;
    made.script = script;
    made.line = static_cast<std::uint32_t>(number);
    made.address = run.address;
    SplitAtTag(run.text, made.tag, made.text);
    bool russianOriginal = false;
    // A run without a counterpart keeps originalTag and originalText empty and is judged by its
    // own bytes alone. This also happens in a game with a kept original, when the original's
    // script has fewer runs.
    if (original != nullptr) {
        SplitAtTag(original->text, made.originalTag, made.originalText);
        russianOriginal = ReadsAsRussian(made.originalTag, made.originalText);
        made.status = StatusOfText(made.tag, made.text, made.originalTag, made.originalText, russianOriginal);
    } else {
        made.status = StatusOfText(made.tag, made.text);
    }
    if (texts == RunTexts::Readable) {
        const ByteView originalText = made.originalText;
        // The null pointer tells "no original" apart from an original whose text is empty;
        // made.originalText alone is empty in both cases.
        made.readable = ReadRunText(reader, {made.tag, made.text, original ? &originalText : nullptr, russianOriginal});
        if (original != nullptr) {
            made.originalReadable = russianOriginal ? reader.Text(made.originalTag, made.originalText)
                                                    : ReadableOriginalText(made.originalText);
        }
    }
    return made;
}

// Calls `work(i)` for every i below `count`, spread over a few threads: the
// scripts are independent, and reading 77,000 runs is worth the cores.
template <typename Work>
void InParallel(std::size_t count, Work&& work)
{
    // hardware_concurrency may return 0 when the number is not known; the clamp turns that into 1.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads);
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        // The atomic counter hands each index to exactly one worker, so a worker that gets short
        // scripts simply takes more of them.
        for (std::size_t at = next++; at < count; at = next++) {
            try {
                work(at);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // here and raised again after the joins. Only the first is kept, and the remaining
                // indexes are still worked through.
                const std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread is a worker too: with 8 threads allowed and 3
    // items, two threads are started and the caller is the third. With 0 or 1 items none is
    // started.
    for (std::size_t t = 1; t < std::min(threads, count); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& thread : pool) thread.join();
    // All workers are joined by now, so failure is read without the lock.
    if (failure) std::rethrow_exception(failure);
}

std::vector<TextRun> RunsOfFile(const std::filesystem::path& file)
{
    return ListTextRuns(ReadWholeFile(file, kBufferCapacity));
}

// The runs of one script beside those of its original (when `original`
// names a file).
std::vector<TranslationRun> ScriptRuns(const std::filesystem::path& workDir, const std::string& name,
                                       const std::optional<std::filesystem::path>& original, RunTexts texts,
                                       Speller& speller)
{
    // Each script gets a reader of its own, while the speller behind it is the one all workers
    // share.
    TypedReader reader(&speller);
    const std::vector<TextRun> runs = RunsOfFile(workDir / name);
    const std::vector<TextRun> kept = original ? RunsOfFile(*original) : std::vector<TextRun>{};
    std::vector<TranslationRun> made;
    made.reserve(runs.size());
    for (std::size_t at = 0; at < runs.size(); ++at) {
        // Runs pair by position. With 10 runs here and 8 in the original, phrases 9 and 10 get no
        // original; runs the original has beyond these are left out.
        const TextRun* keptRun = original && at < kept.size() ? &kept[at] : nullptr;
        made.push_back(MakeGameRun(name, at + 1, runs[at], keptRun, texts, reader));
    }
    return made;
}

// The kept original's file of every script (matched without regard to case,
// as OriginalGame matches), read by the workers themselves.
std::vector<std::optional<std::filesystem::path>> OriginalFiles(const std::filesystem::path& workDir,
                                                                const OriginalGame& original,
                                                                const std::vector<std::string>& scripts)
{
    std::map<std::string, std::string> byLowercase;
    // emplace keeps the first name when two differ only in case.
    for (const std::string& name : original.scriptNames()) byLowercase.emplace(AsciiLowercase(name), name);
    std::vector<std::optional<std::filesystem::path>> files;
    for (const std::string& name : scripts) {
        const auto found = byLowercase.find(AsciiLowercase(name));
        if (found == byLowercase.end()) {
            // An empty entry keeps the result parallel to `scripts`, which LoadGameRuns indexes by
            // the same position.
            files.emplace_back();
        } else {
            // Uses the original's own spelling of the name, which a case-sensitive file system
            // needs: for "A01.scr" here and "a01.scr" there, the path ends in "a01.scr".
            files.emplace_back(OriginalFolderOf(workDir) / "scripts" / found->second);
        }
    }
    return files;
}

// A tag reads by itself: the full-width one as Japanese, the name editor's
// as typed.
std::string TagReadable(const TranslationRun& run)
{
    return run.tag.empty() ? std::string() : TypedReader().Tag(run.tag);
}

std::string OriginalTagReadable(const TranslationRun& run)
{
    return run.originalTag.empty() ? std::string() : TypedReader().Tag(run.originalTag);
}

bool Matches(const GameRuns& game, const TranslationRun& run, const RunMatcher& matcher)
{
    return matcher.Matches(SearchableGameRun(game.withOriginal, run));
}

}  // namespace

SearchableRun SearchableGameRun(bool withOriginal, const TranslationRun& run)
{
    // In a game with an original, a run without a counterpart also gives an empty string here, as
    // both its original fields are empty.
    const std::string original = withOriginal ? OriginalTagReadable(run) + run.originalReadable : "";
    return MakeSearchableRun(run.address, run.status, TagReadable(run) + run.readable, original);
}

std::string ListedScriptName(const AppState& state)
{
    return std::filesystem::path(state.selectedScriptName).filename().string();
}

GameRuns ListedScriptRuns(const AppState& state)
{
    GameRuns game;
    const std::optional<OriginalGame> original = OriginalGame::Open(state.workDir);
    game.withOriginal = original.has_value();
    const std::string name = ListedScriptName(state);
    game.scripts.push_back(name);
    const PhraseList& list = state.phrases;
    // Declared before the reader, which holds a pointer to it, so that it is destroyed after it.
    SharedSpeller speller(state.workDir);
    TypedReader reader(&speller);
    for (std::size_t at = 0; at < list.lines.size() && at < list.entries.size(); ++at) {
        const std::string& line = list.lines[at];
        const ByteView bytes = AsBytes(line);
        // The run's bytes are the list line without its leading kListLinePrefixLength bytes. The
        // min keeps a shorter line from being cut past its end; it gives an empty run.
        const TextRun run{list.entries[at].address,
                          Bytes(bytes.begin() + std::min(bytes.size(), kListLinePrefixLength), bytes.end())};
        const TextRun* kept = original ? original->Run(name, at + 1) : nullptr;
        game.runs.push_back(MakeGameRun(name, at + 1, run, kept, RunTexts::Readable, reader));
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
    // Stays at count when no run lies at or after the place. The modulo below then makes forward
    // begin at run 0 and backward at the last run.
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
    // Visits every run once. With 5 runs and the place at run 2, forward looks at 3, 4, 0, 1, 2
    // and backward at 1, 0, 4, 3, 2. When no run lies exactly at the place, start is already the
    // next one, so forward begins with it.
    for (std::size_t step = 0; step < count; ++step) {
        std::size_t at = 0;
        if (forward) {
            at = (start + (atPlace ? 1 : 0) + step) % count;
        } else {
            // Adding count before subtracting keeps the unsigned value from wrapping below zero:
            // start 0 and step 0 of 5 runs give 4.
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
    // Sized even without a kept original, so that the workers can index it either way.
    std::vector<std::optional<std::filesystem::path>> originals(game.scripts.size());
    if (original) originals = OriginalFiles(workDir, *original, game.scripts);
    // One slot for each script: a worker writes only the slot of its index, so no lock is needed,
    // and the order in which workers finish does not change the order of the runs.
    std::vector<std::vector<TranslationRun>> perScript(game.scripts.size());
    SharedSpeller speller(workDir);
    InParallel(game.scripts.size(), [&](std::size_t at) {
        perScript[at] = ScriptRuns(workDir, game.scripts[at], originals[at], texts, speller);
    });
    std::size_t total = 0;
    for (const auto& runs : perScript) total += runs.size();
    game.runs.reserve(total);
    for (auto& runs : perScript) std::move(runs.begin(), runs.end(), std::back_inserter(game.runs));
    return game;
}

TranslationStats GameStats(const GameRuns& game)
{
    std::vector<ScriptStatusCounts> scripts;
    scripts.reserve(game.scripts.size());
    // Goes on from script to script and is not reset, which needs the runs to lie in the order of
    // game.scripts. For scripts a, b, c with runs a, a, c, script b takes none and still gets its
    // entry with zero counts.
    std::size_t at = 0;
    for (const std::string& name : game.scripts) {
        ScriptStatusCounts counts{name, {}};
        for (; at < game.runs.size() && game.runs[at].script == name; ++at) counts.counts.Add(game.runs[at].status);
        scripts.push_back(std::move(counts));
    }
    return SummarizeScripts(std::move(scripts));
}

std::string WholeRunReadable(const GameRuns& /*game*/, const TranslationRun& run)
{
    return TagReadable(run) + run.readable;
}

std::optional<std::string> WholeOriginalReadable(const GameRuns& game, const TranslationRun& run)
{
    // Nothing means that the folder keeps no original; an empty string can still come back for a
    // run that has no counterpart in it.
    if (!game.withOriginal) return std::nullopt;
    return OriginalTagReadable(run) + run.originalReadable;
}

std::vector<std::size_t> FindGameRuns(const GameRuns& game, const RunMatcher& matcher)
{
    // Chars and not vector<bool>, whose elements share bytes: two threads writing neighbouring
    // elements would race.
    std::vector<char> matches(game.runs.size(), 0);
    constexpr std::size_t kSlice = 2048;
    // Rounds up so that the last, shorter slice counts: 5,000 runs give 3 slices, the third from
    // 4,096 to 4,999. The matcher is used by several threads at once, so its Matches must bear
    // that.
    InParallel((game.runs.size() + kSlice - 1) / kSlice, [&](std::size_t slice) {
        const std::size_t end = std::min(game.runs.size(), (slice + 1) * kSlice);
        for (std::size_t at = slice * kSlice; at < end; ++at) matches[at] = Matches(game, game.runs[at], matcher);
    });
    std::vector<std::size_t> found;
    // Collecting afterwards on one thread, by position, gives game order whichever slice was done
    // first.
    for (std::size_t at = 0; at < matches.size(); ++at) {
        if (matches[at]) found.push_back(at);
    }
    return found;
}

}  // namespace orvane
