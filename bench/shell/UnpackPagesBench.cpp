// "Unpack all mes" (every script decoded, then every page written, one
// change of the folder) and the pages of all scripts alone, on the demo
// game, on every thread the machine allows (ORVANE_JOBS caps it) beside one
// thread. The pages alternate between two anchor modes, so that each
// iteration writes every page; unpacking writes scripts equal to those there
// and so rewrites none of them, as a second "Unpack all mes" does.
#include "BenchSupport.h"
#include "DemoGame.h"

#include "base/ParallelMap.h"
#include "shell/AppState.h"
#include "shell/Packing.h"
#include "shell/Pages.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

void RunOnTheDemoGame(benchmark::State& state, bool unpack, std::size_t jobs)
{
    const bench::ScratchDir dir;
    demo::WriteDemoGame(dir.path);
    AppState app;
    app.workDir = dir.path;
    app.jobs = jobs;
    app.journalOptions.limits.changes = 4;  // keeps the scratch folder small
    bench::SilentShell shell;
    bool links = false;
    for (auto _ : state) {
        if (unpack) {
            UnpackAllMesFiles(app, shell);
        } else {
            links = !links;
            WritePagesWith(app, shell, {static_cast<std::uint8_t>(links ? 1 : 4), std::nullopt});
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(demo::kDemoScriptCount));
    state.counters["jobs"] = static_cast<double>(ParallelJobs(jobs));
}

void BM_UnpackAll(benchmark::State& state)
{
    RunOnTheDemoGame(state, true, static_cast<std::size_t>(state.range(0)));
}
void BM_PagesOfAllScripts(benchmark::State& state)
{
    RunOnTheDemoGame(state, false, static_cast<std::size_t>(state.range(0)));
}

// 0: every thread the machine allows; 1: one thread.
BENCHMARK(BM_UnpackAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PagesOfAllScripts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
