/*
 * Tests the byte rules for text stored in two-byte units: where 0xFF may stand, where a speaker
 * tag ends, how a tag is taken apart and built anew, and which texts are fit to store. Inputs and
 * results are compared as hex strings, so a failure prints readable bytes. The rules meet in
 * BuildNamePrefix, which must give a tag of whole units that keeps the 0xFF rule too.
 */
#include "text/NamePrefix.h"
#include "text/RunText.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;

struct BytesCase {
    const char* input;
    const char* expected;
};

class LeadByteRule : public ::testing::TestWithParam<BytesCase> {};

TEST_P(LeadByteRule, PutsABlankBeforeEvery0xFFThatWouldBeginAUnit)
{
    EXPECT_EQ(ToHex(ApplyLeadByteRule(Hex(GetParam().input))), ToHex(Hex(GetParam().expected)));
}

// Each blank put in moves the bytes behind it, so positions count in the output: in "ff ff" the
// first blank completes the unit 20 ff, and the second 0xFF again begins one. "41 42 ff 43" grows
// to five bytes, so the result may be odd in length.
INSTANTIATE_TEST_SUITE_P(TextRules, LeadByteRule,
                         ::testing::Values(BytesCase{"", ""}, BytesCase{"ff", "20 ff"}, BytesCase{"41 ff", "41 ff"},
                                           BytesCase{"ff ff", "20 ff 20 ff"},
                                           BytesCase{"41 42 ff 43", "41 42 20 ff 43"},
                                           BytesCase{"41 ff ff", "41 ff 20 ff"}));

class NamePrefixRule : public ::testing::TestWithParam<BytesCase> {};

TEST_P(NamePrefixRule, FindsTheSpeakerTagOrNothing)
{
    EXPECT_EQ(ToHex(FindNamePrefix(Hex(GetParam().input))), ToHex(Hex(GetParam().expected)));
}

// An ASCII tag takes one byte past its colon, whatever that byte is, while a full-width tag ends
// with the colon itself.
INSTANTIATE_TEST_SUITE_P(TextRules, NamePrefixRule,
                         ::testing::Values(BytesCase{"'[ Ab] : hi'", "'[ Ab] : '"},  // through the byte after the colon
                                           BytesCase{"'[Bob]:x: y'", "'[Bob]:x'"},   // the first colon counts
                                           BytesCase{"'[ab:'", "'[ab:'"},  // a colon at the end: the whole phrase
                                           BytesCase{"'[abcd'", ""},       // "[" without a colon
                                           BytesCase{"'hi [x: y'", ""},    // the bracket must come first
                                           BytesCase{"81 6d 83 41 81 6e 81 46 82 a0", "81 6d 83 41 81 6e 81 46"},
                                           BytesCase{"81 6d 41 81 46 42",
                                                     "81 6d 41 81 46"},         // the colon straddles two units
                                           BytesCase{"81 6d 83 41 82 a0", ""},  // no full-width colon
                                           BytesCase{"81 46 81 6d", ""}, BytesCase{"", ""}, BytesCase{"81", ""}));

TEST(NamePrefixRule, TheNameIsTheTagWithoutItsFirstTwoAndLastFourBytes)
{
    EXPECT_EQ(ToHex(NameOfPrefix(Hex("'[ Abcd] : '"))), ToHex(Hex("'Abcd'")));
    EXPECT_EQ(ToHex(NameOfPrefix(Hex("'[ Abc ] : '"))), ToHex(Hex("'Abc '")));
    EXPECT_EQ(ToHex(NameOfPrefix(Hex("81 6d 83 41 83 43 81 6e 81 46"))), "83 41 83 43");
    // Three bytes are fewer than the six that are cut off, and the name comes out empty.
    EXPECT_EQ(ToHex(NameOfPrefix(Hex("'[:x'"))), "");
}

TEST(NamePrefixRule, ANewTagAlwaysFillsWholeUnits)
{
    // Two bytes before the name and four behind it leave the parity to the name: 3 letters would
    // give 9 bytes, so a blank makes it 10, while 4 letters give 10 without one.
    EXPECT_EQ(ToHex(BuildNamePrefix(Hex("'Abc'"))), ToHex(Hex("'[ Abc ] : '")));
    EXPECT_EQ(ToHex(BuildNamePrefix(Hex("'Abcd'"))), ToHex(Hex("'[ Abcd] : '")));
    EXPECT_EQ(ToHex(BuildNamePrefix(Hex("ff"))), ToHex(Hex("'[ ' 20 ff '] : '")));
    EXPECT_EQ(ToHex(BuildNamePrefix({})), ToHex(Hex("'[ ] : '")));
}

TEST(BytePairPreview, PutsABlankAfterEverySecondByte)
{
    EXPECT_EQ(ToHex(BytePairPreview(Hex("'abcde'"))), ToHex(Hex("'ab cd e'")));
    // The blank follows a full pair even at the end of the text; only an odd last byte goes
    // without.
    EXPECT_EQ(ToHex(BytePairPreview(Hex("'abcd'"))), ToHex(Hex("'ab cd '")));
    EXPECT_EQ(ToHex(BytePairPreview({})), "");
}

TEST(RunTextChecks, TellWholeUnitsAndBytesTheChangeLogCannotCarry)
{
    EXPECT_TRUE(IsWholeUnitText(Hex("")));
    EXPECT_TRUE(IsWholeUnitText(Hex("41 ff")));
    EXPECT_FALSE(IsWholeUnitText(Hex("41")));
    // Even in length, but 0xFF leads the unit.
    EXPECT_FALSE(IsWholeUnitText(Hex("ff 41")));
    EXPECT_FALSE(HoldsLineBreakOrEndOfText(Hex("'ab  '")));
    for (const char* bad : {"0d 41", "41 0a", "1a 41"}) EXPECT_TRUE(HoldsLineBreakOrEndOfText(Hex(bad))) << bad;
}

}  // namespace
}  // namespace orvane
