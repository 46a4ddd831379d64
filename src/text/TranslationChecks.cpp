/*
 * Runs the wanted checks over a list of runs and returns their findings in one settled order.
 * CheckTranslation lets several passes append to one list of RunFinding, which name a run by its
 * index: the line checks spread over tasks, then the inconsistency and speaker passes over the
 * whole list, then the spelling. SortFindings needs that index, so it comes before the indices are
 * turned into script, line and address. MergeFindings joins two lists already in this order by the
 * same comparison.
 */
#include "text/TranslationChecks.h"

#include "base/ParallelMap.h"
#include "text/ConsistencyChecks.h"
#include "text/LineChecks.h"
#include "text/SpaceCheck.h"
#include "text/SpeakerTagCheck.h"
#include "text/WordChecks.h"

#include <algorithm>
#include <unordered_map>

namespace orvane {

namespace {

// Runs per task of the line checks.
constexpr std::size_t kRunsPerTask = 2048;

// The gate shared by the line checks and the spelling, so both judge the same runs.
bool IsTranslatedOrMixed(const TranslationRun& run)
{
    return run.status == RunStatus::Translated || run.status == RunStatus::Mixed;
}

// The checks of one run on its own, into `findings`.
class LineCheckRunner {
public:
    LineCheckRunner(const CheckOptions& options, std::vector<RunFinding>& findings)
        : options_(options), findings_(findings)
    {
    }

    void Check(std::size_t index, const TranslationRun& run)
    {
        index_ = index;
        if (run.status == RunStatus::Untranslated && Wants(check::kUntranslated)) {
            // The explicit std::string picks an overload of Add: a bare literal converts equally
            // well to a string and to an optional string, and the call would be ambiguous.
            Add(check::kUntranslated, std::string("not translated"));
        }
        if (!IsTranslatedOrMixed(run)) return;
        if (run.status == RunStatus::Mixed && Wants(check::kMixed)) {
            Add(check::kMixed, std::string("Japanese letters are left in the translation"));
        }
        const std::string& typed = run.readable;
        if (Wants(check::kBrackets)) Add(check::kBrackets, BracketProblem(typed));
        if (Wants(check::kQuotesStyle)) {
            // Both functions report under one name, so a text can have two findings of this check,
            // the one on the project's style first.
            Add(check::kQuotesStyle, QuoteStyleProblem(typed, options_.quoteStyle));
            Add(check::kQuotesStyle, JapaneseQuotesProblem(typed));
        }
        if (options_.withOriginal && Wants(check::kPunctuation)) {
            AddEach(check::kPunctuation, PunctuationProblems(run.originalReadable, typed));
        }
        if (Wants(check::kSpaces)) AddEach(check::kSpaces, SpaceProblems(typed));
        if (Wants(check::kRepeatedWord)) AddEach(check::kRepeatedWord, RepeatedWordProblems(typed));
        if (options_.withOriginal && Wants(check::kNumbers)) {
            Add(check::kNumbers, NumbersProblem(run.originalReadable, typed));
        }
        if (Wants(check::kLatinLetters)) AddEach(check::kLatinLetters, LatinLetterProblems(typed));
        if (Wants(check::kLength)) {
            AddEach(check::kLength, LengthProblems(run, options_.maxCharacters, options_.withOriginal));
        }
        // An empty function or a null glossary turns its check off here, even when Wants would let
        // it run. Both are used from the tasks of FindLineProblems, so with several jobs they must
        // bear calls from more than one thread.
        if (options_.unshowable && Wants(check::kUnshowable)) AddEach(check::kUnshowable, options_.unshowable(run));
        if (options_.glossary && Wants(check::kGlossary)) AddEach(check::kGlossary, options_.glossary->Problems(run));
    }

private:
    bool Wants(std::string_view check) const { return options_.Wants(check); }

    void Add(std::string_view check, std::string message) { findings_.push_back({index_, check, std::move(message)}); }

    // An empty optional means the check found nothing.
    void Add(std::string_view check, std::optional<std::string> message)
    {
        if (message) Add(check, std::move(*message));
    }

    void AddEach(std::string_view check, std::vector<std::string> messages)
    {
        for (std::string& message : messages) Add(check, std::move(message));
    }

    const CheckOptions& options_;
    std::vector<RunFinding>& findings_;
    // Index into the whole list of runs, not into the task's share, since SortFindings and
    // CheckTranslation look the run up by it.
    std::size_t index_ = 0;
};

void FindLineProblems(std::span<const TranslationRun> runs, const CheckOptions& options, std::size_t jobs,
                      std::vector<RunFinding>& findings)
{
    // Rounded up so that a short last task is counted: 5000 runs make (5000 + 2047) / 2048 = 3
    // tasks, the last one covering 4096 to 4999. No runs make 0 tasks.
    const std::size_t tasks = (runs.size() + kRunsPerTask - 1) / kRunsPerTask;
    ParallelMap(
        tasks, jobs,
        [&](std::size_t task) {
            // Each task fills a list of its own, so the tasks do not write to a common one; the
            // second callback is what appends to `findings`.
            std::vector<RunFinding> found;
            LineCheckRunner runner(options, found);
            const std::size_t end = std::min(runs.size(), (task + 1) * kRunsPerTask);
            for (std::size_t at = task * kRunsPerTask; at < end; ++at) runner.Check(at, runs[at]);
            return found;
        },
        [&](std::size_t, std::vector<RunFinding> found) {
            std::move(found.begin(), found.end(), std::back_inserter(findings));
        });
}

// A dictionary lent for the one thread a lone `speller` allows.
class BorrowedSpeller : public Speller {
public:
    explicit BorrowedSpeller(Speller& speller) : speller_(speller) {}
    bool IsKnown(const std::string& word) override { return speller_.IsKnown(word); }
    std::vector<std::string> Suggest(const std::string& word) override { return speller_.Suggest(word); }

private:
    // Not owned: SpellingProblems takes dictionaries by unique_ptr, so this wrapper is what gets
    // destroyed and the caller's dictionary lives on.
    Speller& speller_;
};

void FindSpellingProblems(std::span<const TranslationRun> runs, const CheckOptions& options, std::size_t jobs,
                          std::vector<RunFinding>& findings)
{
    // The two lists grow together: texts[i] is the typed text of runs[checked[i]], which is how a
    // problem finds its way back to its run. With runs 0 and 2 translated and 1 not, `checked` is
    // {0, 2}.
    std::vector<std::size_t> checked;
    std::vector<std::string_view> texts;
    for (std::size_t at = 0; at < runs.size(); ++at) {
        if (!IsTranslatedOrMixed(runs[at])) continue;
        checked.push_back(at);
        texts.push_back(runs[at].readable);
    }
    // `speller` is dereferenced when the maker is called, not here, so it may be null as long as
    // makeSpeller is given.
    SpellerMaker lent = [&options] { return std::make_unique<BorrowedSpeller>(*options.speller); };
    const bool many = static_cast<bool>(options.makeSpeller);
    SpellingVerdicts ownVerdicts;
    SpellingVerdicts& verdicts = options.spellingVerdicts ? *options.spellingVerdicts : ownVerdicts;
    // The lent maker would hand the same dictionary to several threads, so without makeSpeller the
    // words are kept to one job.
    std::vector<std::vector<std::string>> problems =
        SpellingProblems(texts, many ? options.makeSpeller : lent, many ? jobs : 1, verdicts, options.spellingProgress);
    for (std::size_t at = 0; at < checked.size(); ++at) {
        for (std::string& message : problems[at])
            findings.push_back({checked[at], check::kSpelling, std::move(message)});
    }
}

// The place of each script in the order the scripts first appear.
std::unordered_map<std::string_view, std::size_t> ScriptPlaces(std::span<const TranslationRun> runs)
{
    // try_emplace leaves a script already present alone, and size() is read before the insertion,
    // so scripts b, a, b give b place 0 and a place 1. The keys are views of the runs' script
    // names, which must outlive the map.
    std::unordered_map<std::string_view, std::size_t> order;
    for (const TranslationRun& run : runs) order.try_emplace(run.script, order.size());
    return order;
}

void SortFindings(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings)
{
    const std::unordered_map<std::string_view, std::size_t> places = ScriptPlaces(runs);
    std::vector<std::size_t> script;
    script.reserve(runs.size());
    // Looked up once per run here, so that the comparisons below are plain array reads.
    for (const TranslationRun& run : runs) script.push_back(places.at(run.script));
    std::stable_sort(findings.begin(), findings.end(), [&](const RunFinding& a, const RunFinding& b) {
        if (script[a.run] != script[b.run]) return script[a.run] < script[b.run];
        if (runs[a.run].line != runs[b.run].line) return runs[a.run].line < runs[b.run].line;
        return a.check < b.check;
    });
}

}  // namespace

bool CheckOptions::Wants(std::string_view check) const
{
    return (only.empty() || only.contains(check)) && !skip.contains(check);
}

bool IsCheckName(std::string_view name)
{
    return std::find(std::begin(check::kAll), std::end(check::kAll), name) != std::end(check::kAll);
}

std::string_view CheckDescription(std::string_view name)
{
    // The descriptions are string literals, so the returned view stays valid after the call; an
    // unknown name gives an empty view.
    static const std::unordered_map<std::string_view, std::string_view> descriptions = {
        {check::kUntranslated, "a run still as the original has it"},
        {check::kMixed, "Japanese letters left in a translated run"},
        {check::kInconsistent, "one original translated otherwise elsewhere, at every place"},
        {check::kSpeaker, "a tag renamed in two ways; a tag the page cannot show"},
        {check::kBrackets, "brackets and quotes that do not pair up"},
        {check::kQuotesStyle, "quotes not of the project's style, Japanese corner brackets"},
        {check::kPunctuation, "an end, ? or ! in only one of original and translation"},
        {check::kSpaces, "blanks at an end, doubled, before , . ! ? : ; … or after ( [ « „"},
        {check::kRepeatedWord, "the same word twice in a row"},
        {check::kNumbers, "numbers in digits other than the original's"},
        {check::kLatinLetters, "Latin look-alike letters inside a Russian word"},
        {check::kLength, "longer than --max-length, or than twice the original"},
        {check::kSpelling, "words neither the dictionary nor spelling.dic knows"},
        {check::kUnshowable, "text the page will not show as typed"},
        {check::kGlossary, "a term of glossary.csv not as the glossary has it"},
    };
    const auto found = descriptions.find(name);
    return found == descriptions.end() ? std::string_view{} : found->second;
}

std::vector<Finding> CheckTranslation(std::span<const TranslationRun> runs, const CheckOptions& options)
{
    const std::size_t jobs = ParallelJobs(options.jobs);
    std::vector<RunFinding> found;
    FindLineProblems(runs, options, jobs, found);
    if (options.withOriginal && options.Wants(check::kInconsistent)) FindInconsistentTranslations(runs, found);
    if (options.Wants(check::kSpeaker)) {
        if (options.withOriginal) FindSpeakerRenames(runs, found);
        FindUnshowableSpeakerTags(runs, found);
    }
    if ((options.makeSpeller || options.speller) && options.Wants(check::kSpelling)) {
        FindSpellingProblems(runs, options, jobs, found);
    }
    SortFindings(runs, found);
    std::vector<Finding> findings;
    findings.reserve(found.size());
    for (RunFinding& finding : found) {
        const TranslationRun& run = runs[finding.run];
        findings.push_back({std::string(finding.check), run.script, run.line, run.address, std::move(finding.message)});
    }
    return findings;
}

// Both inputs must already be in the order of CheckTranslation for the same `runs`, since
// std::merge interleaves and does not sort. Where two findings rank equal, those of `first` come
// before those of `second`.
std::vector<Finding> MergeFindings(std::span<const TranslationRun> runs, std::vector<Finding> first,
                                   std::vector<Finding> second)
{
    const std::unordered_map<std::string_view, std::size_t> places = ScriptPlaces(runs);
    auto place = [&](const Finding& finding) {
        const auto found = places.find(finding.script);
        // A script that is not among the runs ranks after those that are: with 3 scripts known it
        // gets place 3.
        return found == places.end() ? places.size() : found->second;
    };
    std::vector<Finding> merged;
    merged.reserve(first.size() + second.size());
    std::merge(std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()),
               std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()),
               std::back_inserter(merged), [&](const Finding& a, const Finding& b) {
                   if (place(a) != place(b)) return place(a) < place(b);
                   if (a.line != b.line) return a.line < b.line;
                   return a.check < b.check;
               });
    return merged;
}

}  // namespace orvane
