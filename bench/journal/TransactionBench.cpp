// A pack run's worth of files (222 of 40 KB) written as one durable
// transaction, against the plain atomic writes of the file layer (temporary
// file and rename, no sync). The difference between the synced commits and
// the commit without sync is what durability costs; the difference between
// that and the plain writes is what the journal costs.
#include "BenchSupport.h"

#include "base/FileIo.h"
#include "journal/FolderLock.h"
#include "journal/Transaction.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using orvane::Bytes;
namespace fs = std::filesystem;

constexpr std::size_t kFiles = 222;
constexpr std::size_t kFileSize = 40 * 1024;

// Two versions of every file, so that each round changes all of them.
std::vector<Bytes> Versions(unsigned round)
{
    std::vector<Bytes> files(kFiles, Bytes(kFileSize));
    std::uint32_t x = 0x9E3779B9u * (round + 1);
    for (Bytes& file : files) {
        for (std::uint8_t& byte : file) {
            x = x * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(x >> 24);
        }
    }
    return files;
}

std::string FileName(std::size_t i)
{
    std::string name(1, 's');
    name += std::to_string(1000 + i);
    name += ".mes";
    return name;
}

void SetCounters(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFiles));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFiles * kFileSize));
}

void BM_WriteEachFileAtomically(benchmark::State& state)
{
    const orvane::bench::ScratchDir dir;
    const std::vector<Bytes> versions[2] = {Versions(0), Versions(1)};
    unsigned round = 0;
    for (auto _ : state) {
        const std::vector<Bytes>& files = versions[++round % 2];
        for (std::size_t i = 0; i < kFiles; ++i) orvane::WriteWholeFile(dir.path / FileName(i), files[i]);
    }
    SetCounters(state);
}

void CommitAll(benchmark::State& state, orvane::SyncMethod sync)
{
    const orvane::bench::ScratchDir dir;
    const std::vector<Bytes> versions[2] = {Versions(0), Versions(1)};
    const orvane::FolderLock lock = orvane::FolderLock::Lock(dir.path);
    // A short history keeps the scratch folder small; trimming is timed too.
    orvane::JournalOptions options;
    options.sync = sync;
    options.limits.changes = 10;
    unsigned round = 0;
    for (auto _ : state) {
        const std::vector<Bytes>& files = versions[++round % 2];
        orvane::Transaction change(lock, {"pack", "pack all scripts"}, options);
        for (std::size_t i = 0; i < kFiles; ++i) change.Write(dir.path / FileName(i), files[i]);
        change.Commit();
    }
    SetCounters(state);
}

void BM_CommitWithOneSyncfs(benchmark::State& state)
{
    CommitAll(state, orvane::SyncMethod::FileSystem);
}
void BM_CommitWithFdatasyncOfEachFile(benchmark::State& state)
{
    CommitAll(state, orvane::SyncMethod::EachFile);
}
void BM_CommitWithoutSync(benchmark::State& state)
{
    CommitAll(state, orvane::SyncMethod::None);
}

}  // namespace

BENCHMARK(BM_WriteEachFileAtomically)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitWithoutSync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitWithOneSyncfs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitWithFdatasyncOfEachFile)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
