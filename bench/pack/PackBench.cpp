// The coder and the decoder on the whole demo game (221 scripts, one
// process): small mode against the plain ring scan it must equal and against
// fast mode, and decoding of both kinds of stream. Throughput counts script
// bytes, packed or decoded.
#include "DemoGame.h"
#include "pack/Coder.h"
#include "pack/Decoder.h"

#include <benchmark/benchmark.h>

namespace {

using orvane::Bytes;
using orvane::PackMode;

const std::vector<orvane::demo::DemoScript>& Game()
{
    static const std::vector<orvane::demo::DemoScript> scripts = orvane::demo::GenerateDemoScripts();
    return scripts;
}

std::int64_t GameBytes()
{
    std::int64_t total = 0;
    for (const auto& script : Game()) total += static_cast<std::int64_t>(script.bytes.size());
    return total;
}

std::vector<Bytes> PackGame(PackMode mode)
{
    std::vector<Bytes> packed;
    for (const auto& script : Game()) packed.push_back(orvane::Pack(script.bytes, mode));
    return packed;
}

void PackAll(benchmark::State& state, PackMode mode)
{
    const std::int64_t total = GameBytes();
    for (auto _ : state) {
        for (const auto& script : Game()) benchmark::DoNotOptimize(orvane::Pack(script.bytes, mode));
    }
    state.SetBytesProcessed(state.iterations() * total);
}

void BM_PackFast(benchmark::State& state) { PackAll(state, PackMode::Fast); }
void BM_PackSmall(benchmark::State& state) { PackAll(state, PackMode::Small); }

// The reference scan, once, checked to give the same bytes as small mode.
void BM_PackSmallReference(benchmark::State& state)
{
    const std::vector<Bytes> expected = PackGame(PackMode::Small);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Game().size(); ++i) {
            if (orvane::Pack(Game()[i].bytes, PackMode::SmallReference) != expected[i]) {
                state.SkipWithError(("small mode differs from the reference on " + Game()[i].name).c_str());
                return;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * GameBytes());
}

void DecodeAll(benchmark::State& state, PackMode mode)
{
    const std::vector<Bytes> packed = PackGame(mode);
    Bytes out;
    for (auto _ : state) {
        for (const Bytes& stream : packed) {
            orvane::Decode(stream, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * GameBytes());
}

void BM_DecodeSmallStreams(benchmark::State& state) { DecodeAll(state, PackMode::Small); }
void BM_DecodeFastStreams(benchmark::State& state) { DecodeAll(state, PackMode::Fast); }

BENCHMARK(BM_PackFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackSmallReference)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DecodeSmallStreams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFastStreams)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
