// The translator's workbench over a game's worth of runs (77,000, as many as
// the real game has): the status of every run and the statistics the status
// bar and `stats` show, the search as the filter runs it on every keystroke,
// and the translation checks.
#include "TranslationSample.h"

#include "exchange/TranslationJson.h"
#include "shell/HunspellSpeller.h"
#include "text/RunSearch.h"
#include "text/TranslationChecks.h"
#include "text/TranslationStats.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

// A game a third translated, a few lines begun, one run in twenty neutral.
const std::vector<TranslationRun>& Runs()
{
    static const std::vector<TranslationRun> runs =
        demo::MakeTranslationSample({.runs = 77000, .scripts = 221, .translatedPercent = 30, .mixedPercent = 1});
    return runs;
}

const std::vector<SearchableRun>& Searchable()
{
    static const std::vector<SearchableRun> searchable = [] {
        std::vector<SearchableRun> list;
        for (const TranslationRun& run : Runs()) {
            list.push_back(MakeSearchableRun(run.address, run.status, run.readable, run.originalReadable));
        }
        return list;
    }();
    return searchable;
}

TranslationStats StatsOfRuns(const std::vector<TranslationRun>& runs, bool againstOriginal)
{
    std::vector<ScriptStatusCounts> scripts;
    for (const TranslationRun& run : runs) {
        if (scripts.empty() || scripts.back().name != run.script) scripts.push_back({run.script, {}});
        scripts.back().counts.Add(againstOriginal ? StatusOfText(run.tag, run.text, run.originalTag, run.originalText)
                                                  : StatusOfText(run.tag, run.text));
    }
    return SummarizeScripts(std::move(scripts));
}

void BM_StatusAndStatsAgainstTheOriginal(benchmark::State& state)
{
    for (auto _ : state) {
        const TranslationStats stats = StatsOfRuns(Runs(), true);
        std::string bar = StatusBarText(stats.total);
        std::string json = StatsToJson(stats);
        benchmark::DoNotOptimize(bar.data());
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["runs"] = static_cast<double>(Runs().size());
}
BENCHMARK(BM_StatusAndStatsAgainstTheOriginal)->Unit(benchmark::kMillisecond);

void BM_StatusAndStatsWithoutAnOriginal(benchmark::State& state)
{
    for (auto _ : state) {
        const TranslationStats stats = StatsOfRuns(Runs(), false);
        benchmark::DoNotOptimize(stats.total.translated);
    }
}
BENCHMARK(BM_StatusAndStatsWithoutAnOriginal)->Unit(benchmark::kMillisecond);

// Folding both readable texts of every run, once when the runs are loaded.
void BM_FoldForSearch(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const TranslationRun& run : Runs()) {
            bytes += MakeSearchableRun(run.address, run.status, run.readable, run.originalReadable).foldedText.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_FoldForSearch)->Unit(benchmark::kMillisecond);

// One keystroke of the filter: a pattern over every run.
void BM_Matching(benchmark::State& state, const char* pattern, std::optional<RunStatus> status)
{
    const RunMatcher matcher(pattern, status);
    std::size_t found = 0;
    for (auto _ : state) {
        found = MatchingRuns(Searchable(), matcher).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_Matching, RussianWord, "СНЕГ", std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Matching, JapaneseWord, "学校", std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Matching, HexThatIsAlsoText, "face", std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Matching, MixedOnly, "", RunStatus::Mixed)->Unit(benchmark::kMillisecond);

void BM_AllChecksButSpelling(benchmark::State& state)
{
    CheckOptions options;
    options.maxCharacters = 60;
    std::size_t found = 0;
    for (auto _ : state) {
        found = CheckTranslation(Runs(), options).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["findings"] = static_cast<double>(found);
}
BENCHMARK(BM_AllChecksButSpelling)->Unit(benchmark::kMillisecond);

void BM_AllChecksAsJson(benchmark::State& state)
{
    CheckOptions options;
    for (auto _ : state) {
        std::string json = FindingsToJson(CheckTranslation(Runs(), options));
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_AllChecksAsJson)->Unit(benchmark::kMillisecond);

// Spelling with Debian's Russian dictionary, loaded outside the timing; each
// round starts with no verdicts kept.
void BM_Spelling(benchmark::State& state)
{
    HunspellSpeller speller(HunspellSpeller::kRussianAffixFile, HunspellSpeller::kRussianDictionaryFile);
    CheckOptions options;
    options.only = {"spelling"};
    options.speller = &speller;
    for (auto _ : state) {
        std::size_t found = CheckTranslation(Runs(), options).size();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Spelling)->Unit(benchmark::kMillisecond);

}  // namespace

// The runs are made and folded before any timing starts.
int main(int argc, char** argv)
{
    Runs();
    Searchable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
