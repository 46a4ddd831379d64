// Writing and reading 40,000 entries in each exchange format: about the
// phrases of a whole game (221 scripts), with a Japanese source, a Russian
// target for most, the facts, and the speakers after them.
#include "exchange/Context.h"
#include "exchange/Formats.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace {

using namespace orvane;

// Speakers are taken out of this total, so 39,880 phrases come before the 120 speaker entries.
constexpr std::size_t kEntries = 40000;
constexpr std::size_t kScripts = 221;
constexpr std::size_t kSpeakers = 120;

// Joins `length` randomly drawn pieces, so `length` counts pieces and not bytes: a Japanese piece
// here is one character but three bytes of UTF-8. `count` must not be zero, as it is the divisor.
std::string Repeated(std::mt19937& engine, const char* const* pieces, std::size_t count, std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += pieces[engine() % count];
    return text;
}

// The fixed seed and the plain remainder of engine() give the same entries on every run, so
// figures stay comparable. Adding, removing or reordering a draw changes all the text after it.
std::vector<ExchangeEntry> GameSizedExport()
{
    static const char* const kJapanese[] = {"こ", "ん", "に", "ち", "は", "「", "」", "、", "。", "私", "君", "…"};
    static const char* const kRussian[] = {"При", "вет", ", ", "друг", "! ", "Я ", "ты ", "\"", "да", "нет", "…"};
    std::mt19937 engine(40000);
    std::vector<ExchangeEntry> entries;
    const std::size_t phrases = kEntries - kSpeakers;
    for (std::size_t i = 0; i < phrases; ++i) {
        // Spreads the phrases evenly in rising order: i = 180 still falls in s0.scr, i = 181 opens
        // s1.scr, and the last phrase lands in s220.scr.
        const std::string script = "s" + std::to_string(i * kScripts / phrases) + ".scr";
        ExchangeEntry entry;
        // Numbers run from 1 to 181 and a script holds at most 181 consecutive phrases, so no
        // context repeats, though a script need not begin at 1: s2.scr opens at i = 361 with 181.
        entry.context = FormatPhraseContext(script, static_cast<std::uint32_t>(i % (phrases / kScripts + 1) + 1));
        entry.location = entry.context;
        if (i % 3 != 0) entry.speaker = "Харуто";
        entry.address = static_cast<std::uint32_t>(i * 97);
        entry.length = static_cast<std::uint32_t>(10 + engine() % 40);
        entry.source = Repeated(engine, kJapanese, std::size(kJapanese), *entry.length);
        if (i % 5 != 0) entry.target = Repeated(engine, kRussian, std::size(kRussian), *entry.length / 2);
        // Only a translated entry can be fuzzy: i = 17 is, while i = 85 has no target and is not.
        entry.fuzzy = i % 17 == 0 && !entry.target.empty();
        entries.push_back(std::move(entry));
    }
    // The number appended to each name keeps the speakers distinct although they share one
    // context.
    for (std::size_t i = 0; i < kSpeakers; ++i) {
        entries.push_back({kSpeakerContext,
                           "",
                           "",
                           std::nullopt,
                           std::nullopt,
                           "春人" + std::to_string(i),
                           "Харуто" + std::to_string(i),
                           false,
                           {},
                           0,
                           {}});
    }
    return entries;
}

const std::vector<ExchangeEntry>& Entries()
{
    static const std::vector<ExchangeEntry> entries = GameSizedExport();
    return entries;
}

void BM_WriteExchange(benchmark::State& state, std::size_t formatIndex)
{
    const ExchangeFormat& format = ExchangeFormats()[formatIndex];
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = format.write(Entries());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Every pass writes the same entries, so the last size times the passes is the total.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["entries"] = static_cast<double>(Entries().size());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_ReadExchange(benchmark::State& state, std::size_t formatIndex)
{
    const ExchangeFormat& format = ExchangeFormats()[formatIndex];
    // Written ahead of the loop, so that only reading is timed.
    const std::string text = format.write(Entries());
    for (auto _ : state) {
        const std::vector<ExchangeEntry> read = format.read("bench.file", text);
        // Compares the number of entries only, not their contents.
        if (read.size() != Entries().size()) std::abort();
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
    state.counters["entries"] = static_cast<double>(Entries().size());
}

// The middle argument is just a label in the results; the number picks the format, so both must
// follow the order of ExchangeFormats().
BENCHMARK_CAPTURE(BM_WriteExchange, PO, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadExchange, PO, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteExchange, XLIFF, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadExchange, XLIFF, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteExchange, CSV, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadExchange, CSV, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
