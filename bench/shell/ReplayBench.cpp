// "replay --yes" of generated change logs on the demo game: the whole replay
// as one change with its scripts in memory (BeginOneChange), beside the
// replay that writes a change of its own at each "OK". Arguments: the
// number of records, and the share of them (in percent) that apply to all
// scripts rather than to their phrase only.
#include "BenchSupport.h"
#include "DemoGame.h"
#include "ReplayLog.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/AppState.h"
#include "shell/UpdateDialog.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace orvane;
namespace fs = std::filesystem;

// A generated log holds records that cannot be applied, which the replay
// reports and passes over: this shell counts them instead of ending the run.
class ReplayShell : public bench::SilentShell {
public:
    void ReportError(const Error&) override { ++errors; }
    std::size_t errors = 0;
};

const std::vector<demo::DemoScript>& DemoScripts()
{
    static const std::vector<demo::DemoScript> scripts = demo::GenerateDemoScripts();
    return scripts;
}

void RunReplay(benchmark::State& state, bool oneChange)
{
    const auto records = static_cast<std::size_t>(state.range(0));
    const auto allScripts = static_cast<unsigned>(state.range(1));
    const Bytes log = demo::MakeReplayLog(DemoScripts(), {records, allScripts, 7});
    for (auto _ : state) {
        state.PauseTiming();
        bench::ScratchDir scratch;
        for (const demo::DemoScript& script : DemoScripts()) WriteWholeFile(scratch.path / script.name, script.bytes);
        WriteWholeFile(scratch.path / "update.log", log);
        state.ResumeTiming();
        AppState app;
        ReplayShell shell;
        UpdateDialog dialog(app, shell);
        if (!dialog.Open(scratch.path / "update.log")) std::abort();
        if (oneChange && !dialog.BeginOneChange()) std::abort();
        demo::AcceptEveryRecord(dialog);
        if (shell.errors > records / 20) std::abort();
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["records/s"] = benchmark::Counter(
        static_cast<double>(records) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReplayInOneChange(benchmark::State& state)
{
    RunReplay(state, true);
}
BENCHMARK(BM_ReplayInOneChange)
    ->Args({10000, 0})
    ->Args({10000, 2})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ReplayWritingAtEachOk(benchmark::State& state)
{
    RunReplay(state, false);
}
BENCHMARK(BM_ReplayWritingAtEachOk)->Args({10000, 0})->Args({10000, 2})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
