// The whole "ARC" pack run on the demo game (221 scripts into their .mes
// files and a new archive, one change of the folder), durable as the tool
// runs it and without any sync: the difference is what the sync round of a
// full pack run costs. Each iteration alternates fast and small mode, so
// that every .mes file and the archive change each time.
#include "BenchSupport.h"
#include "DemoGame.h"

#include "shell/AppState.h"
#include "shell/Packing.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

void PackAllOfTheDemoGame(benchmark::State& state, SyncMethod sync)
{
    const bench::ScratchDir dir;
    demo::WriteDemoGame(dir.path);
    AppState app;
    app.workDir = dir.path;
    app.journalOptions.sync = sync;
    app.journalOptions.limits.changes = 4;  // keeps the scratch folder small
    bench::SilentShell shell;
    bool small = false;
    for (auto _ : state) {
        small = !small;
        if (small) {
            PackAllSmall(app, shell);
        } else {
            PackAllFast(app, shell);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(demo::kDemoScriptCount));
}

void BM_PackRunSyncedOnce(benchmark::State& state)
{
    PackAllOfTheDemoGame(state, SyncMethod::FileSystem);
}
void BM_PackRunSyncedFileByFile(benchmark::State& state)
{
    PackAllOfTheDemoGame(state, SyncMethod::EachFile);
}
void BM_PackRunUnsynced(benchmark::State& state)
{
    PackAllOfTheDemoGame(state, SyncMethod::None);
}

BENCHMARK(BM_PackRunSyncedOnce)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackRunSyncedFileByFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackRunUnsynced)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
