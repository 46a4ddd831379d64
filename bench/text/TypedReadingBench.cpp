// The typed reading of every text run of a whole game, on one thread, beside
// the page's reading of the same runs: the demo game as written (Japanese
// and Russian laid out by Fit), and 80,000 Russian lines stored by Fit and
// by the phrase editor's encoding, as an archive a previous team translated.
#include "DemoGame.h"

#include "render/ReadableText.h"
#include "script/Walk.h"
#include "text/NamePrefix.h"
#include "text/RunText.h"
#include "text/TypedReading.h"
#include "text/TypedText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace orvane;

constexpr std::size_t kLines = 80000;

const std::vector<Bytes>& DemoGameRuns()
{
    static const std::vector<Bytes> runs = [] {
        struct Runs : WalkVisitor {
            explicit Runs(ByteView script) : script(script) {}
            bool OnTextRun(std::uint32_t, std::uint32_t begin, std::uint32_t terminator)
            {
                const ByteView run = script.subspan(begin, terminator - begin);
                found.emplace_back(run.begin(), run.end());
                return true;
            }
            ByteView script;
            std::vector<Bytes> found;
        };
        std::vector<Bytes> all;
        for (const demo::DemoScript& script : demo::GenerateDemoScripts()) {
            Runs runs(script.bytes);
            Walk(ByteView(script.bytes), runs);
            all.insert(all.end(), runs.found.begin(), runs.found.end());
        }
        return all;
    }();
    return runs;
}

// The Russian lines of the demo game as typed, repeated to kLines.
std::vector<std::string> RussianLines()
{
    std::vector<std::string> typed;
    for (const demo::AnnotatedScript& script : demo::GenerateAnnotatedDemoScripts()) {
        for (const demo::TypedRun& run : script.translatedRuns) typed.push_back(run.typed);
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kLines && !typed.empty(); ++i) lines.push_back(typed[i % typed.size()]);
    return lines;
}

const std::vector<Bytes>& FittedLines()
{
    static const std::vector<Bytes> runs = [] {
        std::vector<Bytes> all;
        for (const std::string& line : RussianLines()) all.push_back(demo::RussianText(line));
        return all;
    }();
    return runs;
}

const std::vector<Bytes>& EditorStoredLines()
{
    static const std::vector<Bytes> runs = [] {
        std::vector<Bytes> all;
        TypedTextEncoder encoder;
        for (const std::string& line : RussianLines()) {
            Bytes bytes = ApplyLeadByteRule(encoder.Encode(line, "bench"));
            PadToWholeUnits(bytes);
            all.push_back(std::move(bytes));
        }
        return all;
    }();
    return runs;
}

// The reading of each whole run: its tag by itself, then its text (code page
// 932 while it is untranslated Japanese, else as typed), as the workbench
// reads a game without an original.
void TypedReadingOf(benchmark::State& state, const std::vector<Bytes>& runs)
{
    TypedReader reader;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const Bytes& run : runs) {
            const ByteView whole = run;
            const std::size_t tag = NamePrefixLength(whole);
            std::string text = tag == 0 ? std::string() : reader.Tag(whole.first(tag));
            text += ReadRunText(reader, {whole.first(tag), whole.subspan(tag)});
            benchmark::DoNotOptimize(text.data());
            bytes += run.size();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * runs.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["runs"] = static_cast<double>(runs.size());
}

void PageReadingOf(benchmark::State& state, const std::vector<Bytes>& runs)
{
    for (auto _ : state) {
        for (const Bytes& run : runs) {
            const std::string text = ReadableText(run);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * runs.size()));
    state.counters["runs"] = static_cast<double>(runs.size());
}

void BM_TypedReadingOfTheDemoGame(benchmark::State& state)
{
    TypedReadingOf(state, DemoGameRuns());
}
BENCHMARK(BM_TypedReadingOfTheDemoGame)->Unit(benchmark::kMillisecond);

void BM_PageReadingOfTheDemoGame(benchmark::State& state)
{
    PageReadingOf(state, DemoGameRuns());
}
BENCHMARK(BM_PageReadingOfTheDemoGame)->Unit(benchmark::kMillisecond);

void BM_TypedReadingOf80000LinesLaidOutByFit(benchmark::State& state)
{
    TypedReadingOf(state, FittedLines());
}
BENCHMARK(BM_TypedReadingOf80000LinesLaidOutByFit)->Unit(benchmark::kMillisecond);

void BM_TypedReadingOf80000LinesStoredByTheEditor(benchmark::State& state)
{
    TypedReadingOf(state, EditorStoredLines());
}
BENCHMARK(BM_TypedReadingOf80000LinesStoredByTheEditor)->Unit(benchmark::kMillisecond);

void BM_PageReadingOf80000LinesLaidOutByFit(benchmark::State& state)
{
    PageReadingOf(state, FittedLines());
}
BENCHMARK(BM_PageReadingOf80000LinesLaidOutByFit)->Unit(benchmark::kMillisecond);

}  // namespace
