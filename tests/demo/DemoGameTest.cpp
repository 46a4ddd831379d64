// The demo game as a whole: its scripts, their names and sizes, that every
// one walks as it was built, that it comes out the same every time, and that
// it lands on disk as the tools expect to find it.

#include "DemoWalk.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace orvane::demo::test {
namespace {

TEST(DemoGame, NamesAre221ShortUniqueScriptNamesInGameOrder)
{
    const auto& game = Game();
    ASSERT_EQ(game.size(), kDemoScriptCount);
    std::set<std::string> seen;
    for (const AnnotatedScript& script : game) {
        const std::string& name = script.script.name;
        EXPECT_LE(name.size(), 12u) << name;  // room for ".mes" in an archive slot's 16 bytes
        EXPECT_TRUE(name.ends_with(".scr")) << name;
        EXPECT_TRUE(IsBareFileName(name)) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    }
    EXPECT_EQ(game.front().script.name, "a01.scr");
    EXPECT_EQ(game.back().script.name, "m17.scr");
    EXPECT_EQ(DemoScriptNames().size(), kDemoScriptCount);
}

TEST(DemoGame, SizesSpreadFromAFewKilobytesToAbout150Kilobytes)
{
    std::vector<std::size_t> sizes;
    for (const AnnotatedScript& script : Game()) sizes.push_back(script.script.bytes.size());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_GE(sizes.front(), 2000u);
    EXPECT_LE(sizes.front(), 4000u);
    EXPECT_GE(sizes.back(), 140000u);
    EXPECT_LE(sizes.back(), 160000u);
    EXPECT_GT(sizes[sizes.size() / 4], 5000u) << "a spread, not a crowd of tiny scripts";
    EXPECT_LT(sizes[sizes.size() * 3 / 4], 100000u) << "a spread, not a crowd of huge scripts";
    const std::size_t total = std::accumulate(sizes.begin(), sizes.end(), std::size_t{0});
    EXPECT_GE(total, 5'000'000u);
    EXPECT_LE(total, 10'000'000u);
}

TEST(DemoGame, EveryScriptWalksAsBuilt)
{
    for (const AnnotatedScript& script : Game()) ExpectWalksAsBuilt(script);
}

TEST(DemoGame, ComesOutTheSameEveryTime)
{
    const std::vector<DemoScript> again = GenerateDemoScripts();
    ASSERT_EQ(again.size(), Game().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, Game()[i].script.name);
        EXPECT_TRUE(again[i].bytes == Game()[i].script.bytes) << again[i].name << " differs";
    }
    EXPECT_EQ(MakeLargeScript(300000), MakeLargeScript(300000));
}

// Two generations in one process cannot show a difference between machines
// or compilers; a fingerprint of the whole game can. When the generator is
// changed on purpose, the new value belongs in the same change.
TEST(DemoGame, MatchesItsKnownFingerprint)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a, 64 bits
    auto add = [&hash](ByteView bytes) {
        for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3ull;
    };
    for (const AnnotatedScript& script : Game()) {
        add(AsBytes(script.script.name));
        add(script.script.bytes);
    }
    add(MakeLargeScript(300000));
    EXPECT_EQ(hash, 0xF0673B6574087749ull) << std::hex << hash;
}

TEST(DemoGame, WritesEveryScriptIntoANewDirectory)
{
    const orvane::test::TempDir temp;
    const auto dir = temp.path() / "game" / "scripts";
    WriteDemoGame(dir);

    const std::vector<DirEntry> files = SearchDirectory(dir, "*.scr");
    ASSERT_EQ(files.size(), kDemoScriptCount);
    std::map<std::string, const DemoScript*> byName;
    for (const AnnotatedScript& script : Game()) byName[script.script.name] = &script.script;
    for (const DirEntry& file : files) {
        ASSERT_EQ(byName.count(file.name), 1u) << file.name;
        EXPECT_EQ(file.size, byName[file.name]->bytes.size()) << file.name;
        EXPECT_TRUE(ReadWholeFile(dir / file.name, kBufferCapacity) == byName[file.name]->bytes) << file.name;
    }

    WriteDemoGame(dir);  // over an existing game: the same files again
    EXPECT_EQ(SearchDirectory(dir, "*").size(), 2 * kDemoScriptCount + 1);  // with the ".mes" files and the archive
}

TEST(DemoGame, WritingWhereNoDirectoryCanBeMadeFails)
{
    const orvane::test::TempDir temp;
    temp.Write("plain-file", std::string("not a directory"));
    EXPECT_THROW(WriteDemoGame(temp / "plain-file"), IoError);
}

// Scripts of a chosen size, for benchmarks: close below the size asked for,
// never above it, and as well formed as the game's.
TEST(DemoGame, LargeScriptsComeCloseToTheirSizeAndWalkAsBuilt)
{
    struct Case {
        std::size_t target;
        std::size_t atLeast;
    };
    const Case cases[] = {{0, 0},         {1, 0},           {150, 0},         {2000, 1700},
                          {65536, 64000}, {150000, 148000}, {300000, 297000}, {kBufferCapacity, 297000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const AnnotatedScript script = MakeAnnotatedLargeScript(c.target);
        EXPECT_LE(script.script.bytes.size(), c.target);
        EXPECT_GE(script.script.bytes.size(), c.atLeast);
        EXPECT_EQ(script.script.bytes, MakeLargeScript(c.target));
        ExpectWalksAsBuilt(script);
    }
    EXPECT_FALSE(MakeSmallScript().empty());
}

}  // namespace
}  // namespace orvane::demo::test
