// Fit over every Russian line of the demo game as typed, and the editor's
// check of the same lines stored without Fit.
#include "DemoGame.h"

#include "text/Fit.h"
#include "text/RunText.h"
#include "text/TypedText.h"
#include "text/Unshowable.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace orvane;

const std::vector<std::string>& TypedLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all;
        for (const demo::AnnotatedScript& script : demo::GenerateAnnotatedDemoScripts()) {
            for (const demo::TypedRun& run : script.translatedRuns) all.push_back(run.typed);
        }
        return all;
    }();
    return lines;
}

void BM_FitEveryRussianLine(benchmark::State& state)
{
    const std::vector<std::string>& lines = TypedLines();
    for (auto _ : state) {
        for (const std::string& line : lines) {
            const FitResult result = FitTypedText(line);
            benchmark::DoNotOptimize(result.stored.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_FitEveryRussianLine)->Unit(benchmark::kMillisecond);

// The lines as the phrase editor stores them without Fit, most of which
// have places that will not read as typed.
void BM_FindUnshowableUnitsOfEveryRussianLine(benchmark::State& state)
{
    const std::vector<std::string>& lines = TypedLines();
    std::vector<Bytes> stored;
    for (const std::string& line : lines) {
        Bytes bytes = ApplyLeadByteRule(EncodeTypedText(line, "bench"));
        PadToWholeUnits(bytes);
        stored.push_back(std::move(bytes));
    }
    std::size_t places = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < lines.size(); ++i) places += FindUnshowableUnits(stored[i], lines[i]).size();
    }
    benchmark::DoNotOptimize(places);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_FindUnshowableUnitsOfEveryRussianLine)->Unit(benchmark::kMillisecond);

}  // namespace
