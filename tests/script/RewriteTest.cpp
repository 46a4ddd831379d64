/*
 * Checks, on short scripts written byte by byte, what happens when a text run gets text of another
 * length: the tail moves and the addresses elsewhere in the script follow. Change turns a
 * position, a new text and the old length into the PhraseChange that ReplacePhrase and
 * RelocateAddresses take, while ReplaceEverywhere is given the size change directly. Expected
 * scripts are spelled out whole, so one wrong byte anywhere shows. A refused change has to throw
 * and leave the script as it was.
 */
#include "script/Rewrite.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;

// A byte string written as a literal, zero bytes included.
template <std::size_t N>
std::string Raw(const char (&text)[N])
{
    // N counts the zero that closes the literal, so N - 1 drops it. Without a length the string
    // would end at the first zero byte, and the scripts below begin with one.
    return std::string(text, N - 1);
}

// oldLength counts text bytes only, without the run's opcode and closing ff; "AAAA" over 2 old
// bytes describes a growth of 2.
PhraseChange Change(std::uint32_t position, const std::string& newText, std::size_t oldLength)
{
    const SizeChange size = SizeChangeBetween(oldLength, newText.size());
    return {position, ToBytes(newText), size.delta, size.grow};
}

// position is the address of the run's opcode, not of its text: in the first case below it is 10,
// with the text at 11 and 12 and the ff at 13.
struct ReplaceCase {
    const char* what;
    const char* script;
    std::uint32_t position;
    const char* newText;
    std::size_t oldLength;
    const char* expected;
};

class ReplacePhraseCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacePhraseCases, MovesTheTailAndRelocatesEveryAddressBehindTheChange)
{
    const ReplaceCase& c = GetParam();
    Bytes script = Hex(c.script);
    ReplacePhrase(script, Change(c.position, c.newText, c.oldLength));
    EXPECT_EQ(ToHex(script), ToHex(Hex(c.expected))) << c.what;
}

// An address moves only when it is greater than the change's position. With the run at 10 growing
// by 2, address 10 stays and 14 (0e) becomes 16 (10); with the run at 5, even 6, inside the run,
// becomes 8. The sum wraps in 32 bits: 2 - 4 is stored as fe ff ff ff.
INSTANTIATE_TEST_SUITE_P(
    Rewrite, ReplacePhraseCases,
    ::testing::Values(ReplaceCase{"growing by 2: a jump to the run stays, a jump behind it moves",
                                  "01 0a 00 00 00 01 0e 00 00 00 00 41 41 ff 00 ff", 10, "AAAA", 2,
                                  "01 0a 00 00 00 01 10 00 00 00 00 41 41 41 41 ff 00 ff"},
                      ReplaceCase{"an address one past the run's opcode moves", "01 06 00 00 00 00 41 41 ff", 5, "AAAA",
                                  2, "01 08 00 00 00 00 41 41 41 41 ff"},
                      ReplaceCase{"equal length overwrites in place and moves nothing", "00 41 41 ff 01 09 00 00 00", 0,
                                  "BB", 2, "00 42 42 ff 01 09 00 00 00"},
                      ReplaceCase{"shrinking moves the fields of 0x10 and 0x11 down",
                                  "10 01 ff 11 00 00 00 11 ff 11 00 00 00 00 41 41 ff 00 ff", 13, "", 2,
                                  "10 01 ff 0f 00 00 00 11 ff 0f 00 00 00 00 ff 00 ff"},
                      ReplaceCase{"a table and its label move together; an entry equal to the run stays",
                                  "13 ff 0a 00 00 00 00 41 41 ff 01 06 00 00 00 13 00 00 00 00 ff", 6, "AAAA", 2,
                                  "13 ff 0c 00 00 00 00 41 41 41 41 ff 01 06 00 00 00 15 00 00 00 00 ff"},
                      ReplaceCase{"a table with count 0 relocates nothing", "13 ff 0a 00 00 00 00 41 41 ff 00 00 ff", 6,
                                  "", 2, "13 ff 08 00 00 00 00 ff 00 00 ff"},
                      ReplaceCase{"the last run: only its terminator moves", "01 05 00 00 00 00 41 41 ff", 5, "CCCC", 2,
                                  "01 05 00 00 00 00 43 43 43 43 ff"},
                      ReplaceCase{"shrinking wraps modulo 2^32", "00 41 41 41 41 ff 01 02 00 00 00", 0, "", 4,
                                  "00 ff 01 fe ff ff ff"},
                      ReplaceCase{"growing wraps modulo 2^32", "00 ff 01 ff ff ff ff", 0, "AA", 0,
                                  "00 41 41 ff 01 01 00 00 00"},
                      ReplaceCase{"a table named after it is not a table: its bytes stay",
                                  "00 41 41 ff 01 0e 00 00 00 13 ff 00 00 00 00", 0, "AAAA", 2,
                                  "00 41 41 41 41 ff 01 10 00 00 00 13 ff 00 00 00 00"}));

TEST(ReplacePhrase, RefusesToGrowAScriptPastTheBufferAndChangesNothing)
{
    Bytes script = Hex("00 41 41 ff");
    script.resize(kBufferCapacity - 4, 0x22);  // 0x22: a one-byte instruction
    const Bytes before = script;
    // Ten bytes over two grow the script by 8, to 4 past the capacity; the six bytes tried
    // afterwards grow it by 4 and just fit.
    EXPECT_THROW(ReplacePhrase(script, Change(0, "AAAAAAAAAA", 2)), ScriptChangeRefused);
    EXPECT_EQ(script, before);

    ReplacePhrase(script, Change(0, "AAAAAA", 2));  // exactly the capacity
    EXPECT_EQ(script.size(), kBufferCapacity);
}

TEST(ReplacePhrase, RefusesAChangeWhoseRunLiesOutsideTheScript)
{
    Bytes script = Hex("00 41 41 ff");
    EXPECT_THROW(ReplacePhrase(script, Change(2, "AA", 2)), ScriptChangeRefused);
    // Change passes on no old length, so the run's extent has to follow from the new text and the
    // size change: 2 bytes after shrinking by 4 means 6, more than the script holds.
    EXPECT_THROW(ReplacePhrase(script, Change(0, "AA", 6)), ScriptChangeRefused);
    EXPECT_EQ(ToHex(script), "00 41 41 ff");
}

TEST(RelocateAddresses, DeltaZeroReadsAndWritesNoField)
{
    Bytes script = Hex("01 ff ff ff ff 00 41 41 ff");
    RelocateAddresses(script, Change(5, "BB", 2));
    EXPECT_EQ(ToHex(script), "01 ff ff ff ff 00 41 41 ff");
}

TEST(FindPhrase, MatchesWholeRunsOnly)
{
    // The label at 10 names address 16 (0x10), where the count byte 01 opens a table. The bytes
    // from 17 on look like a run of "CC" but are its first entry.
    const Bytes script = Hex("00 41 41 42 42 ff 00 41 41 ff 13 ff 10 00 00 00 01 00 43 43 ff");
    EXPECT_EQ(FindPhrase(script, ToBytes("AA")), 6u);
    EXPECT_EQ(FindPhrase(script, ToBytes("AABB")), 0u);
    EXPECT_FALSE(FindPhrase(script, ToBytes("A")));
    // The run at 17 lies inside an address table and is never found.
    EXPECT_FALSE(FindPhrase(script, ToBytes("CC")));
}

TEST(FindPhraseWithPrefix, ReturnsTheFirstRunThatBeginsWithThePrefix)
{
    const Bytes script = Hex("00 42 42 ff 00 41 41 42 42 ff 00 41 41 ff");
    const auto found = FindPhraseWithPrefix(script, ToBytes("AA"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->address, 4u);
    EXPECT_EQ(ToString(found->runText), "AABB");
    EXPECT_EQ(FindPhraseWithPrefix(script, ToBytes("AA"), 5)->address, 10u);
    EXPECT_FALSE(FindPhraseWithPrefix(script, ToBytes("AAAAAA")));
}

TEST(ReplaceEverywhere, ReplacesEachMatchFoundAfreshFromTheStart)
{
    // Runs at 0, 4 and 8; the jump to the third run moves with the first
    // change and then equals the second change's position, so it stays.
    Bytes script = Hex("00 41 41 ff 00 42 42 ff 00 41 41 ff 01 08 00 00 00");
    // The first change turns the jump's 8 into 10 and moves the third run to 10 as well, so the
    // second change, at 10, leaves the jump at 0a.
    EXPECT_EQ(ReplaceEverywhere(script, ToBytes("AA"), ToBytes("CCCC"), 2, true, MatchKind::Exact), 2u);
    EXPECT_EQ(ToHex(script), "00 43 43 43 43 ff 00 42 42 ff 00 43 43 43 43 ff 01 0a 00 00 00");
}

TEST(ReplaceEverywhere, WithoutAMatchLeavesTheScriptAlone)
{
    Bytes script = Hex("00 41 41 ff");
    EXPECT_EQ(ReplaceEverywhere(script, ToBytes("BB"), ToBytes("CC"), 0, false, MatchKind::Exact), 0u);
    // The run matches here, yet a new text equal to the old one counts as no replacement.
    EXPECT_EQ(ReplaceEverywhere(script, ToBytes("AA"), ToBytes("AA"), 0, false, MatchKind::Exact), 0u);
    EXPECT_EQ(ToHex(script), "00 41 41 ff");
}

TEST(ReplaceEverywhere, PrefixCaseKeepsTheRestOfEachRun)
{
    // A hex escape takes in every hex digit that follows it, so the text right after \x00 must not
    // begin with one; '[' and 'x' are fine.
    Bytes script = ToBytes(Raw("\x00[ Ab] : hi\xff\x00[ Ab] : yo\xff\x00xx\xff"));
    EXPECT_EQ(ReplaceEverywhere(script, ToBytes("[ Ab] : "), ToBytes("[ Abc ] : "), 2, true, MatchKind::Prefix), 2u);
    EXPECT_EQ(ToString(script), Raw("\x00[ Abc ] : hi\xff\x00[ Abc ] : yo\xff\x00xx\xff"));
}

TEST(ReplaceEverywhere, ANewPrefixThatBeginsWithTheOldRenamesEachRunOnce)
{
    Bytes script = ToBytes(Raw("\x00[ Ab] : hi\xff\x00[ Ab] : yo\xff"));
    // A renamed run still begins with the old prefix, so searching again from its own address
    // would match it without end; the count of 2 shows that each run is taken once.
    EXPECT_EQ(ReplaceEverywhere(script, ToBytes("[ Ab] : "), ToBytes("[ Ab] : [ Ab] : "), 8, true, MatchKind::Prefix),
              2u);
    EXPECT_EQ(ToString(script), Raw("\x00[ Ab] : [ Ab] : hi\xff\x00[ Ab] : [ Ab] : yo\xff"));
}

TEST(ReplaceEverywhere, ARefusedGrowthLeavesTheWholeScriptUnchanged)
{
    // The first match fits, the second would not: neither is applied.
    Bytes script = Hex("00 41 41 ff 00 41 41 ff");
    // Leaves room for 2 more bytes: growing the first "AA" to "AAAA" fills the buffer exactly, and
    // the second growth has none left.
    script.resize(kBufferCapacity - 2, 0x22);
    const Bytes before = script;
    EXPECT_THROW(ReplaceEverywhere(script, ToBytes("AA"), ToBytes("AAAA"), 2, true, MatchKind::Exact),
                 ScriptChangeRefused);
    EXPECT_EQ(script, before);
}

}  // namespace
}  // namespace orvane
