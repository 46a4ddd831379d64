// The workbench over the whole demo game (221 scripts, 77,132 runs) as
// `stats`, `find` and `qa` run it: every script read from the folder, every
// run judged, without and with a kept original (the demo's own scripts, so
// that every run is compared with one).
#include "BenchSupport.h"
#include "DemoGame.h"

#include "base/FileIo.h"
#include "shell/GameRuns.h"
#include "shell/OriginalGame.h"
#include "shell/SameTextPlaces.h"
#include "text/RunSearch.h"
#include "text/TranslationChecks.h"
#include "exchange/TranslationJson.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <filesystem>

namespace {

using namespace orvane;
namespace fs = std::filesystem;

// The demo game, written once; with `original`, also kept as its own original.
const fs::path& DemoFolder(bool original)
{
    static bench::ScratchDir plain;
    static bench::ScratchDir kept;
    static const bool written = [] {
        demo::WriteDemoGame(plain.path);
        demo::WriteDemoGame(kept.path);
        const fs::path scripts = OriginalFolderOf(kept.path) / "scripts";
        fs::create_directories(scripts);
        for (const DirEntry& entry : SearchDirectory(kept.path, "*.scr")) fs::copy_file(kept.path / entry.name, scripts / entry.name, fs::copy_options::overwrite_existing);
        WriteWholeFile(OriginalFolderOf(kept.path) / "source", AsBytes(std::string("message.arc\n2026-12-22T07:00:00Z\n")));
        return true;
    }();
    (void)written;
    return original ? kept.path : plain.path;
}

void BM_StatsOfTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    std::size_t runs = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder, RunTexts::StatusOnly);
        const std::string json = StatsToJson(GameStats(game));
        benchmark::DoNotOptimize(json.data());
        runs = game.runs.size();
    }
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_StatsOfTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindInTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    std::size_t found = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder);
        found = FindGameRuns(game, RunMatcher("снег")).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindInTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every check but spelling, as `qa` runs them.
void BM_ChecksOfTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    std::size_t findings = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder);
        CheckOptions options;
        options.withOriginal = game.withOriginal;
        findings = CheckTranslation(game.runs, options).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_ChecksOfTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the phrase editor counts as it opens: where else the main speaker's
// most common line stands, over the folder read afresh.
void BM_SameTextPlacesInTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    const GameRuns sample = LoadGameRuns(folder, RunTexts::StatusOnly);
    const auto whole = [](const TranslationRun& at) {
        Bytes bytes = at.tag;
        bytes.insert(bytes.end(), at.text.begin(), at.text.end());
        return bytes;
    };
    // Keyed by text: g++ 12 warns falsely on the memcmp of byte-vector keys.
    std::map<std::string, std::size_t> counts;
    for (const TranslationRun& at : sample.runs) {
        const Bytes bytes = whole(at);
        ++counts[std::string(bytes.begin(), bytes.end())];
    }
    const auto common = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const Bytes run(common->first.begin(), common->first.end());
    const TranslationRun& opened =
        *std::find_if(sample.runs.begin(), sample.runs.end(), [&](const TranslationRun& at) { return whole(at) == run; });
    std::size_t places = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder, RunTexts::StatusOnly);
        places = PlacesWithSameText(game, run, opened.script, opened.line).runs;
        benchmark::DoNotOptimize(places);
    }
    state.counters["places"] = static_cast<double>(places);
}
BENCHMARK(BM_SameTextPlacesInTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
