// The coder, the decoder and the pack run, each beside its peer measured in
// the same run, with a summary table at the end:
//   small mode on the demo game, and on the worst input (300 KB of random
//   bytes over two letters), against the plain ring scan it must equal;
//   fast mode and small mode against lz4 and zstd level 1 compressing the
//   same scripts;
//   the decoder against lz4, zstd and memcpy on the same scripts;
//   the pack run ("All Packed (small)" on the demo game folder) on every
//   thread the machine allows (ORVANE_JOBS caps it) against one thread.
// Throughput counts script bytes, packed or decoded.
#include "BenchSummary.h"
#include "BenchSupport.h"
#include "DemoGame.h"
#include "PeerCodecs.h"
#include "base/ParallelMap.h"
#include "pack/Coder.h"
#include "pack/Decoder.h"
#include "shell/AppState.h"
#include "shell/Packing.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

using orvane::Bytes;
using orvane::PackMode;

const std::vector<Bytes>& Game()
{
    static const std::vector<Bytes> scripts = [] {
        std::vector<Bytes> bytes;
        for (auto& script : orvane::demo::GenerateDemoScripts()) bytes.push_back(std::move(script.bytes));
        return bytes;
    }();
    return scripts;
}

// The input on which the window scan has the most candidates to tell apart.
const std::vector<Bytes>& WorstInput()
{
    static const std::vector<Bytes> scripts = [] {
        std::mt19937 random(1);
        Bytes bytes(300'000);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>('a' + random() % 2);
        return std::vector<Bytes>{bytes};
    }();
    return scripts;
}

std::int64_t TotalBytes(const std::vector<Bytes>& scripts)
{
    std::int64_t total = 0;
    for (const Bytes& script : scripts) total += static_cast<std::int64_t>(script.size());
    return total;
}

std::vector<Bytes> PackAll(const std::vector<Bytes>& scripts, PackMode mode)
{
    std::vector<Bytes> packed;
    for (const Bytes& script : scripts) packed.push_back(orvane::Pack(script, mode));
    return packed;
}

void Pack(benchmark::State& state, const std::vector<Bytes>* scripts, PackMode mode)
{
    for (auto _ : state) {
        for (const Bytes& script : *scripts) benchmark::DoNotOptimize(orvane::Pack(script, mode));
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(*scripts));
}

// The plain ring scan, checked to give the same bytes as small mode.
void PackReference(benchmark::State& state, const std::vector<Bytes>* scripts)
{
    const std::vector<Bytes> expected = PackAll(*scripts, PackMode::Small);
    for (auto _ : state) {
        for (std::size_t i = 0; i < scripts->size(); ++i) {
            if (orvane::Pack((*scripts)[i], PackMode::SmallReference) != expected[i]) {
                state.SkipWithError("small mode differs from the reference scan");
                return;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(*scripts));
}

void Decode(benchmark::State& state, PackMode mode)
{
    const std::vector<Bytes> packed = PackAll(Game(), mode);
    Bytes out;
    for (auto _ : state) {
        for (const Bytes& stream : packed) {
            orvane::Decode(stream, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(Game()));
}

void Lz4Compress(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(orvane::bench::Lz4Compress(Game()));
    state.SetBytesProcessed(state.iterations() * TotalBytes(Game()));
}

void ZstdCompress(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(orvane::bench::ZstdCompress(Game()));
    state.SetBytesProcessed(state.iterations() * TotalBytes(Game()));
}

void Lz4Decompress(benchmark::State& state)
{
    const std::vector<Bytes> packed = orvane::bench::Lz4Compress(Game());
    Bytes out;
    for (auto _ : state) {
        orvane::bench::Lz4Decompress(packed, Game(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(Game()));
}

void ZstdDecompress(benchmark::State& state)
{
    const std::vector<Bytes> packed = orvane::bench::ZstdCompress(Game());
    Bytes out;
    for (auto _ : state) {
        orvane::bench::ZstdDecompress(packed, Game(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(Game()));
}

void Memcpy(benchmark::State& state)
{
    Bytes out;
    for (auto _ : state) {
        for (const Bytes& script : Game()) {
            if (out.size() < script.size()) out.resize(script.size());
            std::memcpy(out.data(), script.data(), script.size());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(Game()));
}

// "All Packed (small)" on the demo game folder: every script read, packed in
// small mode and written to its .mes file, and the archive written.
void PackRun(benchmark::State& state, std::size_t jobs)
{
    const orvane::bench::ScratchDir dir;
    orvane::demo::WriteDemoGame(dir.path);
    orvane::bench::SilentShell shell;
    orvane::AppState app;
    app.workDir = dir.path;
    app.jobs = jobs;
    for (auto _ : state) orvane::PackAllSmall(app, shell);
    state.SetBytesProcessed(state.iterations() * TotalBytes(Game()));
    state.counters["jobs"] = static_cast<double>(orvane::ParallelJobs(jobs));
}

// The benchmarks, by the names the summary refers to them by.
void RegisterAll()
{
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("small/demo", Pack, &Game(), PackMode::Small)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("small-reference/demo", PackReference, &Game())->Unit(benchmark::kSecond)->Iterations(1);
    RegisterBenchmark("small/worst", Pack, &WorstInput(), PackMode::Small)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("small-reference/worst", PackReference, &WorstInput())->Unit(benchmark::kSecond)->Iterations(1);
    RegisterBenchmark("fast/demo", Pack, &Game(), PackMode::Fast)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("lz4-compress/demo", Lz4Compress)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("zstd1-compress/demo", ZstdCompress)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("decode-small-streams/demo", Decode, PackMode::Small)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("decode-fast-streams/demo", Decode, PackMode::Fast)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("lz4-decompress/demo", Lz4Decompress)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("zstd1-decompress/demo", ZstdDecompress)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("memcpy/demo", Memcpy)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("pack-run/all-threads", PackRun, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
    RegisterBenchmark("pack-run/one-thread", PackRun, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

const std::vector<orvane::bench::SummaryLine> kSummary = {
    {"small mode, demo game", "small/demo", {"small-reference/demo", "lz4-compress/demo", "zstd1-compress/demo"}},
    {"small mode, worst input", "small/worst", {"small-reference/worst"}},
    {"fast mode, demo game", "fast/demo", {"lz4-compress/demo", "zstd1-compress/demo"}},
    {"decoder, small streams",
     "decode-small-streams/demo",
     {"lz4-decompress/demo", "zstd1-decompress/demo", "memcpy/demo"}},
    {"decoder, fast streams",
     "decode-fast-streams/demo",
     {"lz4-decompress/demo", "zstd1-decompress/demo", "memcpy/demo"}},
    {"pack run, all threads", "pack-run/all-threads", {"pack-run/one-thread"}},
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();
    orvane::bench::RateKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    orvane::bench::PrintSummary(reporter, kSummary);
    return 0;
}
