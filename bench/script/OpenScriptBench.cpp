// Opening a script as choosing it in the file list does: read it, walk it,
// list its phrases, render its page; and the page writer alone.
#include "BenchSupport.h"
#include "DemoGame.h"

#include "base/FileIo.h"
#include "render/PageWriter.h"
#include "script/PhraseList.h"
#include "script/Walk.h"
#include "shell/AppState.h"
#include "shell/ScriptView.h"
#include "shell/Shell.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace orvane;
namespace fs = std::filesystem;

constexpr std::size_t kScriptSize = 300000;

const Bytes& LargeScript()
{
    static const Bytes script = demo::MakeLargeScript(kScriptSize);
    return script;
}

using bench::ScratchDir;
using bench::SilentShell;

void BM_OpenScriptInMemory(benchmark::State& state)
{
    const Bytes& script = LargeScript();
    Bytes page;
    for (auto _ : state) {
        PhraseList list;
        AppendPhrases(script, list);
        RenderPage(script, PageOptions{}, page);
        benchmark::DoNotOptimize(list.lines.data());
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_OpenScriptInMemory)->Unit(benchmark::kMillisecond);

// The whole step from the file to the page on disk: read, list, and write the
// page, which is missing every time.
void BM_ChooseScriptWithMissingPage(benchmark::State& state)
{
    ScratchDir dir;
    WriteWholeFile(dir.path / "a01.scr", LargeScript());
    AppState app;
    app.workDir = dir.path;
    SilentShell shell;
    for (auto _ : state) {
        fs::remove(dir.path / "a01.htm");
        ChooseScript(app, shell, "a01.scr");
        benchmark::DoNotOptimize(app.phrases.lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeScript().size()));
}
BENCHMARK(BM_ChooseScriptWithMissingPage)->Unit(benchmark::kMillisecond);

void BM_PageWriter(benchmark::State& state)
{
    const Bytes& script = LargeScript();
    Bytes page;
    for (auto _ : state) {
        RenderPage(script, PageOptions{}, page);
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_PageWriter)->Unit(benchmark::kMicrosecond);

// The page writer on the game's largest scene, mostly dialogue.
void BM_PageWriterOnDialogue(benchmark::State& state)
{
    static const Bytes script = [] {
        Bytes largest;
        for (const demo::DemoScript& scene : demo::GenerateDemoScripts()) {
            if (scene.bytes.size() > largest.size()) largest = scene.bytes;
        }
        return largest;
    }();
    Bytes page;
    for (auto _ : state) {
        RenderPage(script, PageOptions{}, page);
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_PageWriterOnDialogue)->Unit(benchmark::kMicrosecond);

void BM_Listing(benchmark::State& state)
{
    const Bytes& script = LargeScript();
    for (auto _ : state) {
        PhraseList list;
        AppendPhrases(script, list);
        benchmark::DoNotOptimize(list.lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_Listing)->Unit(benchmark::kMicrosecond);

// The walk alone, acting on nothing: what every user of it pays.
void BM_Walk(benchmark::State& state)
{
    const Bytes& script = LargeScript();
    struct Nothing : WalkVisitor {
    } nothing;
    for (auto _ : state) Walk(script, nothing);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_Walk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
