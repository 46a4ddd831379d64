// Renaming the main speaker, who leads most lines, across the whole demo
// game: the literal search-from-the-start loop, the one-walk equivalent, and
// the name editor's whole "OK" with its reads, writes and pages.
#include "BenchSupport.h"
#include "DemoGame.h"

#include "base/Errors.h"
#include "script/FastReplace.h"
#include "script/Rewrite.h"
#include "shell/AppState.h"
#include "shell/NameEditor.h"
#include "shell/ScriptView.h"
#include "shell/Shell.h"
#include "text/NamePrefix.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace orvane;
namespace fs = std::filesystem;

const std::vector<demo::DemoScript>& DemoScripts()
{
    static const std::vector<demo::DemoScript> scripts = demo::GenerateDemoScripts();
    return scripts;
}

const Bytes& OldPrefix()
{
    static const Bytes prefix = ToBytes(demo::kMainSpeakerPrefix);
    return prefix;
}

const Bytes& NewPrefix()
{
    static const Bytes prefix = BuildNamePrefix(AsBytes("Haruto-kun"));
    return prefix;
}

using ReplaceFunction = std::size_t (*)(Bytes&, ByteView, ByteView, std::uint32_t, bool, MatchKind);

void RenameInMemory(benchmark::State& state, ReplaceFunction replace)
{
    const SizeChange size = SizeChangeBetween(OldPrefix().size(), NewPrefix().size());
    std::size_t renamed = 0;
    for (auto _ : state) {
        renamed = 0;
        for (const demo::DemoScript& script : DemoScripts()) {
            Bytes copy = script.bytes;
            renamed += replace(copy, OldPrefix(), NewPrefix(), size.delta, size.grow, MatchKind::Prefix);
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.counters["names"] = static_cast<double>(renamed);
}

void BM_RenameSpeakerLiteralLoop(benchmark::State& state)
{
    RenameInMemory(state, ReplaceEverywhere);
}
BENCHMARK(BM_RenameSpeakerLiteralLoop)->Unit(benchmark::kMillisecond);

void BM_RenameSpeakerOneWalk(benchmark::State& state)
{
    RenameInMemory(state, ReplaceEverywhereFast);
}
BENCHMARK(BM_RenameSpeakerOneWalk)->Unit(benchmark::kMillisecond);

using bench::ScratchDir;
using bench::SilentShell;

// The name editor opened on the first line of a01.scr (led by the main
// speaker) and its "OK": every script read, renamed, written and paged.
void BM_NameEditorOk(benchmark::State& state)
{
    ScratchDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        demo::WriteDemoGame(dir.path);
        AppState app;
        app.workDir = dir.path;
        SilentShell shell;
        ChooseScript(app, shell, "a01.scr");
        NameEditor editor(app, shell);
        std::size_t line = 0;
        while (line < app.phrases.lines.size() && app.phrases.lines[line].find(demo::kMainSpeakerPrefix) != 12) ++line;
        if (!editor.Open(line)) std::abort();
        editor.SetName(AsBytes("Haruto-kun"));
        state.ResumeTiming();
        editor.Apply();
        state.counters["names"] = static_cast<double>(editor.counts().phrases);
    }
}
BENCHMARK(BM_NameEditorOk)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
