// The readable form of every text run of the demo game, as statistics and
// search read the whole game: the page's reading, and the original's.
#include "DemoGame.h"

#include "render/ReadableText.h"
#include "script/Walk.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace orvane;

// Every text run of the demo game, in game order.
const std::vector<ByteView>& GameRuns()
{
    // The runs below are views into these bytes, so the scripts are static too and must stay
    // unchanged.
    static const std::vector<demo::DemoScript> scripts = demo::GenerateDemoScripts();
    static const std::vector<ByteView> runs = [] {
        struct Runs : WalkVisitor {
            explicit Runs(ByteView script) : script(script) {}
            bool OnTextRun(std::uint32_t, std::uint32_t begin, std::uint32_t terminator)
            {
                // The terminator is left out: begin 10 and terminator 14 give the four bytes 10 to
                // 13.
                found.push_back(script.subspan(begin, terminator - begin));
                return true;
            }
            ByteView script;
            std::vector<ByteView> found;
        };
        std::vector<ByteView> all;
        for (const demo::DemoScript& script : scripts) {
            // A new visitor for each script, since the offsets it receives count from the start of
            // that script.
            Runs runs(script.bytes);
            Walk(ByteView(script.bytes), runs);
            all.insert(all.end(), runs.found.begin(), runs.found.end());
        }
        return all;
    }();
    return runs;
}

// The reader is a template argument, so both benchmarks share one loop and differ only in the
// function called.
template <std::string (*Read)(ByteView)>
void ReadEveryRun(benchmark::State& state)
{
    // Fetched before the loop, so that generating and walking the game on first use is not timed.
    const std::vector<ByteView>& runs = GameRuns();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const ByteView run : runs) {
            const std::string text = Read(run);
            benchmark::DoNotOptimize(text.data());
            bytes += run.size();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * runs.size()));
    // The byte count already covers all iterations, so unlike the item count it is not multiplied
    // by them.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["runs"] = static_cast<double>(runs.size());
}

void BM_ReadableTextOfEveryRun(benchmark::State& state)
{
    ReadEveryRun<ReadableText>(state);
}
BENCHMARK(BM_ReadableTextOfEveryRun)->Unit(benchmark::kMillisecond);

void BM_ReadableOriginalTextOfEveryRun(benchmark::State& state)
{
    ReadEveryRun<ReadableOriginalText>(state);
}
BENCHMARK(BM_ReadableOriginalTextOfEveryRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
