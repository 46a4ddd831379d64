/*
 * Checks how the runs of a script become the lines and entries of a phrase list, which share an
 * index, and how addresses and the count are written.
 */
#include "script/PhraseList.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;

TEST(PhraseList, EachRunBecomesALineWithItsOpcodeAddressAndRawText)
{
    // A link, then two runs: one of Shift-JIS and Windows-1251 bytes, one empty.
    const Bytes script = Hex("03 00 'b.scr' ff 00 00 82 a0 c4 e0 ff 00 ff");
    // The link takes bytes 0 to 8, and its closing 00 must not be taken for the start of a run.
    // The first run starts at 9 and is six bytes long, so the second is at 0x0f.
    PhraseList list;
    AppendPhrases(script, list);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0], std::string("[00000009]  \x82\xa0\xc4\xe0"));
    EXPECT_EQ(list.lines[1], "[0000000f]  ");
    EXPECT_EQ(list.entries[0].address, 9u);
    EXPECT_EQ(list.entries[0].length, 4u);
    EXPECT_EQ(list.entries[1].length, 0u);
}

TEST(PhraseList, AddressesAreEightLowercaseHexDigits)
{
    EXPECT_EQ(ListLinePrefix(0x1A2B), "[00001a2b]  ");
    EXPECT_EQ(ListLinePrefix(0xFFFFFFFF), "[ffffffff]  ");
    EXPECT_EQ(ListLinePrefix(0).size(), kListLinePrefixLength);
}

TEST(PhraseList, TextInsideAnAddressTableIsNotListed)
{
    // The 0x13 names the table at 6, whose count of 1 stands for two four-byte addresses, bytes 7
    // to 14. The 00 41 41 ff at 7 is therefore an address, and reading goes on at 0x0f.
    const Bytes script = Hex("13 ff 06 00 00 00 01 00 41 41 ff 00 00 00 00 00 42 42 ff");
    PhraseList list;
    AppendPhrases(script, list);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0], "[0000000f]  BB");
}

TEST(PhraseList, ListingAppendsSoTheCallerEmptiesTheListFirst)
{
    const Bytes script = Hex("00 41 41 ff");
    PhraseList list;
    AppendPhrases(script, list);
    AppendPhrases(script, list);
    EXPECT_EQ(list.lines.size(), 2u);
}

TEST(PhraseList, HoldsMoreThanAThousandPhrases)
{
    Bytes script;
    for (int run = 0; run < 5000; ++run) script.insert(script.end(), {0x00, 0x41, 0x42, 0xFF});
    PhraseList list;
    AppendPhrases(script, list);
    EXPECT_EQ(list.lines.size(), 5000u);
    // At four bytes a run, the last one starts at 4999 * 4 = 19996, 0x4e1c.
    EXPECT_EQ(list.lines.back(), "[00004e1c]  AB");
    EXPECT_EQ(CountLabelText(list.lines.size()), "5000 phrases");
    EXPECT_EQ(CountLabelText(0), "0 phrases");
}

}  // namespace
}  // namespace orvane
