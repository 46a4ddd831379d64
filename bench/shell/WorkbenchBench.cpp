// The workbench over the whole demo game (221 scripts, 77,132 runs) as
// `stats`, `find` and `qa` run it: every script read from the folder, every
// run judged, without and with a kept original (the demo's own scripts, so
// that every run is compared with one).
#include "BenchSupport.h"
#include "CleanTranslation.h"
#include "DemoGame.h"

#include "base/FileIo.h"
#include "exchange/Context.h"
#include "exchange/TranslationJson.h"
#include "exchange/po/Po.h"
#include "shell/AppState.h"
#include "shell/ExportTranslations.h"
#include "shell/GameRuns.h"
#include "shell/GameWorkbench.h"
#include "shell/ImportTranslations.h"
#include "shell/OriginalGame.h"
#include "shell/SameTextPlaces.h"
#include "text/RunSearch.h"
#include "text/TranslationChecks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {

using namespace orvane;
namespace fs = std::filesystem;

// The demo game, written once; with `original`, also kept as its own original.
const fs::path& DemoFolder(bool original)
{
    static bench::ScratchDir plain;
    static bench::ScratchDir kept;
    static const bool written = [] {
        demo::WriteDemoGame(plain.path);
        demo::WriteDemoGame(kept.path);
        const fs::path scripts = OriginalFolderOf(kept.path) / "scripts";
        fs::create_directories(scripts);
        for (const DirEntry& entry : SearchDirectory(kept.path, "*.scr"))
            fs::copy_file(kept.path / entry.name, scripts / entry.name, fs::copy_options::overwrite_existing);
        WriteWholeFile(OriginalFolderOf(kept.path) / "source",
                       AsBytes(std::string("message.arc\n2026-12-22T07:00:00Z\n")));
        return true;
    }();
    (void)written;
    return original ? kept.path : plain.path;
}

// Russian word forms for the translated game: the stems of Debian's ru_RU
// dictionary in small letters, every seventh of them, and a misspelling of
// one in eighty of those (two letters swapped), so that the translation
// holds tens of thousands of distinct words and a few hundred unknown ones.
struct Vocabulary {
    std::vector<std::string> words;
    std::vector<std::string> misspelt;
};

bool IsSmallCyrillic(const std::string& word)
{
    if (word.size() < 4 || word.size() % 2 != 0) return false;
    for (std::size_t at = 0; at < word.size(); at += 2) {
        const auto lead = static_cast<unsigned char>(word[at]);
        const auto trail = static_cast<unsigned char>(word[at + 1]);
        const bool small = (lead == 0xD0 && trail >= 0xB0 && trail <= 0xBF) ||
                           (lead == 0xD1 && trail >= 0x80 && trail <= 0x8F);
        if (!small) return false;
    }
    return true;
}

const Vocabulary& RussianVocabulary()
{
    static const Vocabulary vocabulary = [] {
        Vocabulary made;
        std::ifstream dictionary("/usr/share/hunspell/ru_RU.dic");
        std::string line;
        std::getline(dictionary, line);  // the count
        for (std::size_t number = 0; std::getline(dictionary, line); ++number) {
            const std::string word = line.substr(0, line.find('/'));
            if (number % 7 != 0 || !IsSmallCyrillic(word)) continue;
            made.words.push_back(word);
            if (made.words.size() % 80 == 0) {
                std::string typo = word;
                std::swap(typo[2], typo[4]);
                std::swap(typo[3], typo[5]);
                if (typo != word) made.misspelt.push_back(typo);
            }
        }
        if (made.words.size() < 1000) std::abort();
        return made;
    }();
    return vocabulary;
}

// A clean translation of `source` from the vocabulary, with a misspelling in
// one sentence of forty.
std::string TranslationOf(const std::string& source, std::mt19937& random)
{
    const Vocabulary& vocabulary = RussianVocabulary();
    std::string text = demo::CleanTranslationOf(source, vocabulary.words, random);
    if (random() % 40 == 0) text.insert(0, vocabulary.misspelt[random() % vocabulary.misspelt.size()] + " ");
    return text;
}

// The demo game with every phrase translated through Fit by an import, as a
// team's finished translation is.
const fs::path& TranslatedFolder()
{
    static bench::ScratchDir dir;
    static const bool written = [] {
        demo::WriteDemoGame(dir.path);  // with its untranslated original
        std::vector<ExchangeEntry> entries = CollectExchangeEntries(dir.path, {});
        std::mt19937 random(0x7261);
        std::map<std::string, std::string> translated;  // one translation for each original
        for (ExchangeEntry& entry : entries) {
            if (IsSpeakerContext(entry.context) || entry.source.empty()) continue;
            const auto [known, added] = translated.try_emplace(entry.source);
            if (added) known->second = TranslationOf(entry.source, random);
            entry.target = known->second;
        }
        WriteWholeFile(dir.path / "all.po", AsBytes(WritePo(entries)));
        AppState app;
        app.workDir = dir.path;
        bench::SilentShell shell;
        const fs::path files[] = {dir.path / "all.po"};
        ImportTranslations(app, shell, files, {false, true, false});
        fs::remove(dir.path / "all.po");
        return true;
    }();
    (void)written;
    return dir.path;
}

// `stats` of the whole translated game, for the checks beside it.
void BM_StatsOfTheTranslatedGame(benchmark::State& state)
{
    const fs::path& folder = TranslatedFolder();
    std::size_t translated = 0;
    for (auto _ : state) {
        const TranslationStats stats = CountGameTranslation(folder);
        translated = stats.total.translated;
        benchmark::DoNotOptimize(translated);
    }
    state.counters["translated"] = static_cast<double>(translated);
}
BENCHMARK(BM_StatsOfTheTranslatedGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading every run of the translated game as typed, which the checks start from.
void BM_ReadTheTranslatedGame(benchmark::State& state)
{
    const fs::path& folder = TranslatedFolder();
    std::size_t runs = 0;
    for (auto _ : state) {
        runs = LoadGameRuns(folder, RunTexts::Readable).runs.size();
        benchmark::DoNotOptimize(runs);
    }
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_ReadTheTranslatedGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// `qa` of the whole translated game as the command runs it: the scripts
// read, every check, spelling with a dictionary made for each thread, on
// `jobs` threads (0: all the machine has). Every round starts afresh, the
// dictionaries loaded and every distinct word judged again.
void BM_QaOfTheTranslatedGame(benchmark::State& state)
{
    const fs::path& folder = TranslatedFolder();
    std::size_t findings = 0;
    std::size_t spelling = 0;
    for (auto _ : state) {
        CheckOptions options;
        options.jobs = static_cast<std::size_t>(state.range(0));
        options.skip = {"untranslated"};
        if (state.range(1) == 0) options.skip.insert("spelling");
        const GameFindings found = CheckGameTranslation(folder, options);
        findings = found.findings.size();
        spelling = static_cast<std::size_t>(std::count_if(found.findings.begin(), found.findings.end(),
                                                          [](const Finding& f) { return f.check == "spelling"; }));
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["spelling"] = static_cast<double>(spelling);
}
BENCHMARK(BM_QaOfTheTranslatedGame)
    ->ArgNames({"jobs", "spelling"})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StatsOfTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    std::size_t runs = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder, RunTexts::StatusOnly);
        const std::string json = StatsToJson(GameStats(game));
        benchmark::DoNotOptimize(json.data());
        runs = game.runs.size();
    }
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_StatsOfTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindInTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    std::size_t found = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder);
        found = FindGameRuns(game, RunMatcher("снег")).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindInTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every check but spelling, as `qa` runs them.
void BM_ChecksOfTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    std::size_t findings = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder);
        CheckOptions options;
        options.withOriginal = game.withOriginal;
        findings = CheckTranslation(game.runs, options).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_ChecksOfTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the phrase editor counts as it opens: where else the main speaker's
// most common line stands, over the folder read afresh.
void BM_SameTextPlacesInTheDemoGame(benchmark::State& state)
{
    const fs::path& folder = DemoFolder(state.range(0) != 0);
    const GameRuns sample = LoadGameRuns(folder, RunTexts::StatusOnly);
    const auto whole = [](const TranslationRun& at) {
        Bytes bytes = at.tag;
        bytes.insert(bytes.end(), at.text.begin(), at.text.end());
        return bytes;
    };
    // Keyed by text: g++ 12 warns falsely on the memcmp of byte-vector keys.
    std::map<std::string, std::size_t> counts;
    for (const TranslationRun& at : sample.runs) {
        const Bytes bytes = whole(at);
        ++counts[std::string(bytes.begin(), bytes.end())];
    }
    const auto common = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const Bytes run(common->first.begin(), common->first.end());
    const TranslationRun& opened = *std::find_if(sample.runs.begin(), sample.runs.end(),
                                                 [&](const TranslationRun& at) { return whole(at) == run; });
    std::size_t places = 0;
    for (auto _ : state) {
        const GameRuns game = LoadGameRuns(folder, RunTexts::StatusOnly);
        places = PlacesWithSameText(game, run, opened.script, opened.line).runs;
        benchmark::DoNotOptimize(places);
    }
    state.counters["places"] = static_cast<double>(places);
}
BENCHMARK(BM_SameTextPlacesInTheDemoGame)->ArgName("original")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
