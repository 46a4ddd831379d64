// Streams found by fuzzing the decoder, kept with the bytes they decode to.
#include "pack/Coder.h"
#include "pack/Decoder.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;

TEST(DecoderRegression, MatchesAtRingPositionsNotWrittenYetGiveZeroBytes)
{
    // A match whose source lies before the first byte written, then one that
    // copies from a few bytes back: the short-distance copy must index the
    // output from its start, never step back past the current position.
    Bytes output;
    ASSERT_TRUE(Decode(Hex("56 0a 00 0a"), output));
    EXPECT_EQ(output, Bytes(16, 0x00));
}

TEST(DecoderRegression, ARunOfOneByteRepeatsItThroughTheShortCopy)
{
    // "xx" folded by the coder's fuzz target onto a one-letter alphabet: the
    // small mode codes it as a literal and a run match of distance 1.
    const Bytes script(2, 'A');
    Bytes output;
    ASSERT_TRUE(Decode(Pack(script, PackMode::Small), output));
    EXPECT_EQ(output, script);
    ASSERT_TRUE(Decode(Hex("a0 80 04 40 00"), output));
    EXPECT_EQ(output, Bytes(4, 'A'));
}

}  // namespace
}  // namespace orvane
