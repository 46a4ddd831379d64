// Importing 40,000 translations into the whole demo game: reading the PO
// with libgettextpo, judging every entry against the kept original, one
// relocation pass per script, the pages of the changed scripts, the change
// log, and the one transaction that makes it all visible. The plan alone
// (no file written) is measured beside it.
#include "BenchSupport.h"
#include "DemoGame.h"

#include "base/FileIo.h"
#include "exchange/Context.h"
#include "exchange/po/Po.h"
#include "shell/AppState.h"
#include "shell/ExportTranslations.h"
#include "shell/ImportTranslations.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace orvane;
namespace fs = std::filesystem;

constexpr std::size_t kTranslations = 40000;

const std::vector<demo::DemoScript>& DemoScripts()
{
    static const std::vector<demo::DemoScript> scripts = demo::GenerateDemoScripts();
    return scripts;
}

// The demo game with itself kept as the original.
void WriteGame(const fs::path& dir)
{
    fs::create_directories(dir / ".orvane/original/scripts");
    WriteWholeFile(dir / ".orvane/original/source", AsBytes("message.arc\n2026-12-22T07:43:00Z\n"));
    for (const demo::DemoScript& script : DemoScripts()) {
        WriteWholeFile(dir / script.name, script.bytes);
        WriteWholeFile(dir / ".orvane/original/scripts" / script.name, script.bytes);
    }
}

// A PO of the game's entries with the first 40,000 phrases translated, of
// lengths that grow and shrink their runs.
std::string TranslatedPo(const fs::path& dir)
{
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(dir, {});
    std::size_t translated = 0;
    for (ExchangeEntry& entry : entries) {
        if (IsSpeakerContext(entry.context) || translated == kTranslations) continue;
        entry.target = translated % 3 == 0 ? "Да." : "Перевод номер " + std::to_string(translated) + ", да.";
        ++translated;
    }
    if (translated < kTranslations) std::abort();
    return WritePo(entries);
}

void RunImport(benchmark::State& state, bool dryRun)
{
    std::size_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::ScratchDir scratch;
        WriteGame(scratch.path);
        WriteWholeFile(scratch.path / "all.po", AsBytes(TranslatedPo(scratch.path)));
        const fs::path files[] = {scratch.path / "all.po"};
        state.ResumeTiming();
        AppState app;
        app.workDir = scratch.path;
        bench::SilentShell shell;
        const ImportReport report = ImportTranslations(app, shell, files, {false, false, dryRun});
        changed = report.Count(ImportOutcome::Changed);
        state.PauseTiming();
        if (changed != kTranslations) std::abort();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(changed);
}

void BM_Import40000Translations(benchmark::State& state)
{
    RunImport(state, false);
}
BENCHMARK(BM_Import40000Translations)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Import40000TranslationsDryRun(benchmark::State& state)
{
    RunImport(state, true);
}
BENCHMARK(BM_Import40000TranslationsDryRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
