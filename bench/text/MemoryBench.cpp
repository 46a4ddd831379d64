// The translation memory on a game's worth of runs (80,000, 30 percent
// translated, as a team halfway through has it) with a team memory file of
// 100,000 units added, a fifth of them near copies of the game's originals
// (a character or two changed, a name swapped): building the index, and the
// suggestions for one run, beside a plain scan that scores every unit of the
// same data by the same edit distance.
#include "DemoText.h"
#include "Random.h"
#include "TranslationSample.h"

#include "render/ReadableText.h"
#include "text/Similarity.h"
#include "text/TranslationMemory.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace orvane;

struct MemoryData {
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::vector<MemoryUnit>>> groups;  // a group per script, then the file
    std::vector<std::string> queries;                                     // the originals of untranslated runs
};

std::vector<std::string> CastNames()
{
    std::vector<std::string> names;
    for (const demo::Speaker& speaker : demo::Cast()) names.emplace_back(speaker.katakana);
    return names;
}

// The original with one or two characters changed, or a name put in front.
std::string NearCopy(demo::Random& random, const std::string& original, const std::vector<std::string>& names)
{
    std::u32string text = CodePoints(original);
    if (text.empty()) return original;
    const std::size_t kind = random.Below(3);
    if (kind == 0) return names[random.Below(static_cast<std::uint32_t>(names.size()))] + "は" + original;
    const std::u32string kana = U"はがをにへでともの";
    for (std::size_t edit = 0; edit < kind; ++edit) {
        const std::size_t at = random.Below(static_cast<std::uint32_t>(text.size()));
        text[at] = kana[random.Below(static_cast<std::uint32_t>(kana.size()))];
    }
    return Utf8OfCodePoints(text);
}

const MemoryData& Data()
{
    static const MemoryData data = [] {
        MemoryData made;
        made.names = CastNames();
        const std::vector<TranslationRun> runs =
            demo::MakeTranslationSample({.runs = 80000, .scripts = 221, .translatedPercent = 30, .mixedPercent = 0});
        std::vector<std::string> originals;
        for (const TranslationRun& run : runs) {
            if (run.originalReadable.empty()) continue;
            originals.push_back(run.originalReadable);
            if (run.status == RunStatus::Untranslated) {
                made.queries.push_back(run.originalReadable);
                continue;
            }
            if (run.status != RunStatus::Translated) continue;
            if (made.groups.empty() || made.groups.back().first != run.script) made.groups.push_back({run.script, {}});
            made.groups.back().second.push_back(
                {run.originalReadable, run.readable, run.script + ":" + std::to_string(run.line)});
        }
        demo::Random random(26);
        std::vector<MemoryUnit> file;
        for (std::size_t unit = 0; unit < 100000; ++unit) {
            const std::string original =
                unit % 5 == 0 ? NearCopy(random, originals[random.Below(static_cast<std::uint32_t>(originals.size()))],
                                         made.names)
                              : ReadableOriginalText(demo::JapaneseLine(random, 20 + random.Below(40), unit % 2 == 0));
            file.push_back({original, "Перевод " + std::to_string(unit), "team.tmx"});
        }
        made.groups.push_back({"/team.tmx", std::move(file)});
        return made;
    }();
    return data;
}

TranslationMemory BuildMemory(bool withFile = true)
{
    TranslationMemory memory(Data().names);
    for (const auto& [group, units] : Data().groups) {
        if (withFile || group != "/team.tmx") memory.SetGroup(group, units);
    }
    return memory;
}

void BM_BuildTheIndex(benchmark::State& state)
{
    for (auto _ : state) {
        TranslationMemory memory = BuildMemory();
        benchmark::DoNotOptimize(memory.size());
    }
    state.counters["units"] = static_cast<double>(BuildMemory().size());
}
BENCHMARK(BM_BuildTheIndex)->Unit(benchmark::kMillisecond);

void BM_BuildTheIndexOfTheGameAlone(benchmark::State& state)
{
    for (auto _ : state) {
        TranslationMemory memory = BuildMemory(false);
        benchmark::DoNotOptimize(memory.size());
    }
    state.counters["units"] = static_cast<double>(BuildMemory(false).size());
}
BENCHMARK(BM_BuildTheIndexOfTheGameAlone)->Unit(benchmark::kMillisecond);

// One script's pairs indexed again, as after an Apply.
void BM_UpdateOneScript(benchmark::State& state)
{
    TranslationMemory memory = BuildMemory();
    const auto& [group, units] = Data().groups.front();
    for (auto _ : state) memory.SetGroup(group, units);
    state.counters["units"] = static_cast<double>(units.size());
}
BENCHMARK(BM_UpdateOneScript)->Unit(benchmark::kMillisecond);

void BM_SuggestForOneRun(benchmark::State& state)
{
    static const TranslationMemory memory = BuildMemory();
    const std::vector<std::string>& queries = Data().queries;
    std::size_t at = 0;
    std::size_t offered = 0;
    for (auto _ : state) {
        const std::vector<Suggestion> found = memory.Suggest(queries[at++ % queries.size()]);
        offered += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["offered per run"] =
        benchmark::Counter(static_cast<double>(offered), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SuggestForOneRun)->Unit(benchmark::kMillisecond);

// The peer: every unit scored against the run's original by the same
// distance (bit-parallel, prepared once per run), names masked the same way,
// no index.
void BM_SuggestForOneRunByPlainScan(benchmark::State& state)
{
    static const TranslationMemory memory = BuildMemory();
    static const std::vector<std::u32string> masked = [] {
        std::vector<std::u32string> all;
        for (const auto& [group, units] : Data().groups) {
            for (const MemoryUnit& unit : units) all.push_back(memory.Masked(CodePoints(unit.original)));
        }
        return all;
    }();
    const std::vector<std::string>& queries = Data().queries;
    std::size_t at = 0;
    for (auto _ : state) {
        const std::u32string query = memory.Masked(CodePoints(queries[at++ % queries.size()]));
        const EditDistanceFrom distanceFrom(query);
        std::vector<std::pair<int, std::size_t>> scored;
        for (std::size_t unit = 0; unit < masked.size(); ++unit) {
            const std::size_t longer = std::max(query.size(), masked[unit].size());
            const std::size_t bound = LargestDistanceFor(70, longer);
            const std::size_t distance = distanceFrom.To(masked[unit], bound);
            if (distance > bound) continue;
            scored.emplace_back(SimilarityScore(distance, query.size(), masked[unit].size()), unit);
        }
        std::sort(scored.begin(), scored.end(), std::greater<>());
        benchmark::DoNotOptimize(scored.data());
    }
}
BENCHMARK(BM_SuggestForOneRunByPlainScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
