// The workbench over the whole demo game (221 scripts, 77,132 runs) as
// `stats`, `find` and `qa` run it: every script read from the folder, every
// run judged, without and with a kept original (the demo's own scripts, so
// that every run is compared with one).
#include "BenchSupport.h"
#include "DemoGame.h"

#include "base/FileIo.h"
#include "shell/GameRuns.h"
#include "shell/OriginalGame.h"
#include "text/RunSearch.h"
#include "text/TranslationChecks.h"
#include "text/TranslationJson.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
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
        for (const DirEntry& entry : SearchDirectory(kept.path, "*.scr")) fs::copy_file(kept.path / entry.name, scripts / entry.name);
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

// Every check but spelling.
void BM_ChecksOfTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    std::size_t findings = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder);
        findings = CheckTranslation(game.runs, CheckOptions{}).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_ChecksOfTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
