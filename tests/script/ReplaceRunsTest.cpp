// Many runs replaced in one pass against the same changes made one by one.
#include "script/ReplaceMany.h"

#include "DemoGame.h"
#include "Hex.h"
#include "Random.h"
#include "script/PhraseList.h"
#include "script/Rewrite.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;

// The same replacements made with ReplacePhrase, in script order, each at
// its run's address at that moment; a refused one is passed over.
Bytes OneByOne(Bytes script, const std::vector<RunReplacement>& replacements, std::vector<std::size_t>& refused)
{
    std::int64_t shift = 0;
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        const RunReplacement& change = replacements[i];
        const SizeChange size = SizeChangeBetween(change.oldLength, change.text.size());
        try {
            ReplacePhrase(script,
                          {static_cast<std::uint32_t>(change.position + shift), change.text, size.delta, size.grow});
        } catch (const ScriptChangeRefused&) {
            refused.push_back(i);
            continue;
        }
        shift += static_cast<std::int64_t>(change.text.size()) - change.oldLength;
    }
    return script;
}

// Texts of whole units that grow, shrink or keep the run's length, some
// empty, never 0xFF first in a unit.
Bytes RandomText(demo::Random& random, std::size_t oldLength)
{
    const int units = random.Percent(10) ? 0 : static_cast<int>(oldLength / 2) + random.Between(-8, 12);
    Bytes text;
    for (int i = 0; i < std::max(units, 0); ++i) {
        text.push_back(random.ByteBetween(0xC0, 0xFE));
        text.push_back(random.ByteBetween(0xC0, 0xFF));
    }
    return text;
}

std::vector<RunReplacement> RandomReplacements(ByteView script, std::uint64_t seed)
{
    demo::Random random(seed);
    std::vector<RunReplacement> replacements;
    for (const TextRun& run : ListTextRuns(script)) {
        if (!random.Percent(40)) continue;
        replacements.push_back(
            {run.address, static_cast<std::uint32_t>(run.text.size()), RandomText(random, run.text.size())});
    }
    return replacements;
}

TEST(ReplaceRuns, GivesTheBytesOfTheSameChangesMadeOneByOneOnEveryDemoScript)
{
    std::uint64_t seed = 1;
    for (const demo::DemoScript& script : demo::GenerateDemoScripts()) {
        const std::vector<RunReplacement> replacements = RandomReplacements(script.bytes, seed++);
        std::vector<std::size_t> refused;
        const Bytes expected = OneByOne(script.bytes, replacements, refused);
        const ReplaceManyResult result = ReplaceRuns(script.bytes, replacements);
        ASSERT_EQ(result.script, expected) << script.name;
        EXPECT_EQ(result.refused, refused) << script.name;
    }
}

TEST(ReplaceRuns, RelocatesEachAddressByTheChangesBeforeItAndLeavesTheRest)
{
    // A jump to the second run, a table entry pointing past both, then two
    // runs: the first grows by one unit, the second shrinks by two.
    const Bytes script =
        Hex("01 09 00 00 00 "
            "00 41 41 ff 00 42 42 42 42 42 42 ff 01 15 00 00 00");
    const std::vector<RunReplacement> replacements = {{5, 2, ToBytes("CCCC")}, {9, 6, ToBytes("DD")}};
    const ReplaceManyResult result = ReplaceRuns(script, replacements);
    EXPECT_EQ(ToHex(result.script), "01 0b 00 00 00 00 43 43 43 43 ff 00 44 44 ff 01 13 00 00 00");
    EXPECT_TRUE(result.refused.empty());
}

TEST(ReplaceRuns, LeavesOutAChangeThatWouldOutgrowTheBufferAndMakesTheRest)
{
    Bytes script = Hex("00 41 41 ff 00 42 42 ff");
    script.resize(kBufferCapacity - 2, 0x22);  // 0x22: a one-byte instruction
    const std::vector<RunReplacement> replacements = {{0, 2, ToBytes("AAAAAA")}, {4, 2, ToBytes("")}};
    const ReplaceManyResult result = ReplaceRuns(script, replacements);
    EXPECT_EQ(result.refused, std::vector<std::size_t>{0});
    EXPECT_EQ(ToHex(ByteView(result.script).first(6)), "00 41 41 ff 00 ff");
    EXPECT_EQ(result.script.size(), kBufferCapacity - 4);
}

TEST(ReplaceRuns, RefusesARunOutsideTheScriptBeforeChangingAnything)
{
    const Bytes script = Hex("00 41 41 ff");
    const std::vector<RunReplacement> outside = {{0, 6, ToBytes("AA")}};
    EXPECT_THROW(ReplaceRuns(script, outside), ScriptChangeRefused);
}

}  // namespace
}  // namespace orvane
