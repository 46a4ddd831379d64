#include "DemoGame.h"

#include "DemoScene.h"
#include "DemoText.h"
#include "Random.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "pack/Archive.h"
#include "pack/Coder.h"
#include "shell/OriginalCapture.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace orvane::demo {

namespace {

constexpr std::uint64_t kGameSeed = 0x4F7276616E654445ull;
constexpr std::uint64_t kLargeScriptSeed = 0x4C61726765536372ull;
constexpr int kChapters = 13;
constexpr int kScenesPerChapter = 17;
static_assert(kChapters * kScenesPerChapter == kDemoScriptCount);

constexpr std::size_t kSmallestScene = 3000;
constexpr std::size_t kSmallScriptSize = 2000;

// The "source" lines of the demo's original: a fixed date, so that the demo
// game comes out the same on every run.
constexpr const char* kOriginalFrom = "demo game generator";
constexpr const char* kOriginalTakenAt = "2026-01-01T00:00:00Z";

std::string SceneTag(int index)
{
    const int scene = index % kScenesPerChapter + 1;
    return {static_cast<char>('a' + index / kScenesPerChapter), static_cast<char>('0' + scene / 10),
            static_cast<char>('0' + scene % 10)};
}

// Sizes grow by 1.8 % from scene to scene, from 3 KB to about 150 KB, so that
// small and large scenes are spread evenly on a log scale; then they are
// shuffled over the game. Integer steps keep the result the same everywhere.
std::vector<std::size_t> SceneSizes()
{
    std::vector<std::size_t> sizes;
    std::size_t size = kSmallestScene;
    for (std::size_t i = 0; i < kDemoScriptCount; ++i) {
        sizes.push_back(size);
        size = size * 1018 / 1000;
    }
    Random random(Random::Derive(kGameSeed, 1));
    for (std::size_t i = sizes.size() - 1; i > 0; --i) {
        std::swap(sizes[i], sizes[random.Below(static_cast<std::uint32_t>(i + 1))]);
    }
    return sizes;
}

// The translators work from the start of the game.
unsigned TranslatedPercent(int chapter)
{
    constexpr unsigned kByChapter[] = {85, 45, 12};
    return chapter < 3 ? kByChapter[chapter] : 0;
}

ScenePlan PlanScene(int index, std::size_t size, const std::vector<std::string>& names)
{
    Random traits(Random::Derive(kGameSeed, 100 + index));
    ScenePlan plan;
    plan.seed = traits.Next();
    plan.targetSize = size;
    plan.voiceTag = SceneTag(index);
    plan.translatedPercent = TranslatedPercent(index / kScenesPerChapter);
    plan.prefixForm = traits.Percent(15) ? PrefixForm::FullWidth : PrefixForm::Ascii;
    // Now and then a scene without the main speaker: the others talk alone.
    plan.mainSpeakerPercent = traits.Percent(5) ? 0 : traits.Between(62, 75);
    if (index + 1 < static_cast<int>(names.size())) plan.nextScene = names[index + 1];
    plan.scenes = names;
    return plan;
}

AnnotatedScript Annotate(std::string name, ComposedScript composed)
{
    DemoScript original{name, std::move(composed.original)};
    return {{std::move(name), std::move(composed.bytes)},
            std::move(original),
            std::move(composed.layout),
            std::move(composed.translatedRuns)};
}

// The plan of a script that stands outside the game's scene order.
ScenePlan StandalonePlan(std::uint64_t seed, std::size_t targetSize, const std::vector<std::string>& names)
{
    ScenePlan plan;
    plan.seed = seed;
    plan.targetSize = targetSize;
    plan.voiceTag = "x00";
    plan.translatedPercent = 10;
    plan.mainSpeakerPercent = 60;
    plan.nextScene = names.front();
    plan.scenes = names;
    return plan;
}

void WriteCompiledScripts(const std::filesystem::path& dir, const std::vector<DemoScript>& scripts)
{
    for (const DemoScript& script : scripts) WriteWholeFile(dir / script.name, script.bytes);
}

// What a game directory holds after extraction and unpacking: every script's
// compressed script in small mode, and "message.arc" built from them as the
// pack run of a fresh start builds it, in the order of the directory search.
void WriteCompressedScripts(const std::filesystem::path& dir, const std::vector<DemoScript>& scripts)
{
    std::vector<const DemoScript*> byName;
    for (const DemoScript& script : scripts) byName.push_back(&script);
    std::sort(byName.begin(), byName.end(), [](const DemoScript* a, const DemoScript* b) { return a->name < b->name; });
    ArchiveWriter archive(ArchiveTable{});
    std::size_t slot = 0;
    for (const DemoScript* script : byName) {
        const std::string mesName = WithExtension(script->name, "mes");
        const Bytes packed = Pack(script->bytes, PackMode::Small);
        WriteWholeFile(dir / mesName, packed);
        archive.AddEntry(++slot, mesName, packed);
    }
    WriteWholeFile(dir / kArchiveFileName, std::move(archive).Finish());
}

// The untranslated game, kept where the tool keeps the original of a game.
void WriteOriginalGame(const std::filesystem::path& dir, const std::vector<AnnotatedScript>& scripts)
{
    std::vector<OriginalScript> originals;
    originals.reserve(scripts.size());
    for (const AnnotatedScript& script : scripts) originals.push_back({script.original.name, script.original.bytes});
    KeepOriginal(dir, kOriginalFrom, originals, kOriginalTakenAt);
}

}  // namespace

Bytes MainSpeakerFullWidthPrefix()
{
    return SpeakerPrefix(Cast().front(), PrefixForm::FullWidth);
}

std::vector<std::string> DemoScriptNames()
{
    std::vector<std::string> names;
    for (int index = 0; index < static_cast<int>(kDemoScriptCount); ++index) names.push_back(SceneTag(index) + ".scr");
    return names;
}

std::vector<AnnotatedScript> GenerateAnnotatedDemoScripts()
{
    const std::vector<std::string> names = DemoScriptNames();
    const std::vector<std::size_t> sizes = SceneSizes();
    std::vector<AnnotatedScript> scripts;
    scripts.reserve(names.size());
    for (int index = 0; index < static_cast<int>(names.size()); ++index) {
        scripts.push_back(Annotate(names[index], ComposeScene(PlanScene(index, sizes[index], names))));
    }
    return scripts;
}

std::vector<DemoScript> GenerateDemoScripts()
{
    std::vector<DemoScript> scripts;
    for (AnnotatedScript& annotated : GenerateAnnotatedDemoScripts()) scripts.push_back(std::move(annotated.script));
    return scripts;
}

void WriteDemoGame(const std::filesystem::path& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw IoError(dir, error.message());
    std::vector<AnnotatedScript> annotated = GenerateAnnotatedDemoScripts();
    WriteOriginalGame(dir, annotated);
    std::vector<DemoScript> scripts;
    scripts.reserve(annotated.size());
    for (AnnotatedScript& script : annotated) scripts.push_back(std::move(script.script));
    WriteCompiledScripts(dir, scripts);
    WriteCompressedScripts(dir, scripts);
}

AnnotatedScript MakeAnnotatedLargeScript(std::size_t targetSize)
{
    const std::vector<std::string> names = DemoScriptNames();
    return Annotate("large.scr", ComposeScene(StandalonePlan(kLargeScriptSeed, targetSize, names)));
}

Bytes MakeLargeScript(std::size_t targetSize)
{
    return std::move(MakeAnnotatedLargeScript(targetSize).script.bytes);
}

Bytes MakeSmallScript()
{
    return MakeLargeScript(kSmallScriptSize);
}

}  // namespace orvane::demo
