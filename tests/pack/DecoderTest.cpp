#include "pack/Decoder.h"

#include "TestData.h"
#include "TokenStream.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

Bytes DecodeAll(ByteView packed)
{
    Bytes out;
    EXPECT_TRUE(Decode(packed, out));
    return out;
}

struct Example {
    const char* decoded;
    const char* packed;
};

// The forms the coder writes: small and fast mode of the same bytes, and a
// stream that uses an overlapping match.
const Example kExamples[] = {
    {"41 41 41 41", "a0 80 04 40 00"},
    {"41 41 41 41", "a0 d0 68 34 10 00"},
    {"41 42 41 42 41 42", "a0 d0 80 02 40 00"},
    {"41", "a0 80 00"},
};

TEST(Decoder, DecodesEachExampleToItsBytes)
{
    for (const Example& example : kExamples) {
        EXPECT_EQ(Hex(DecodeAll(FromHex(example.packed))), example.decoded) << example.packed;
    }
}

TEST(Decoder, EndsWithAnEndTokenCutShortOrPaddedWithZeroBits)
{
    const std::vector<Token> tokens = {Token::Literal(0x41), Token::Copy(1, 3)};
    EXPECT_EQ(Hex(WriteTokens(tokens)), "a0 80 04 40 00");
    EXPECT_EQ(Hex(WriteTokens(tokens, true)), "a0 80 04 40 00 00");
    for (const char* packed : {"a0 80 04 40", "a0 80 04 40 00", "a0 80 04 40 00 00"}) {
        EXPECT_EQ(Hex(DecodeAll(FromHex(packed))), "41 41 41 41") << packed;
    }
}

TEST(Decoder, StopsWithTheTokenDuringWhichTheLastByteWasTaken)
{
    // Cut prefixes of the fast-mode stream of 41 41 41 41: the second literal
    // begins in the second byte, the third only once the third byte is taken.
    EXPECT_EQ(Hex(DecodeAll(FromHex("a0 d0"))), "41");
    EXPECT_EQ(Hex(DecodeAll(FromHex("a0 d0 68"))), "41 41");
    // A match whose position bits lie wholly past the end reads as the end token.
    EXPECT_EQ(Hex(DecodeAll(FromHex("a0 80"))), "41");
}

TEST(Decoder, FilesOfZeroOrOneByteDecodeToNothing)
{
    for (const char* packed : {"", "a0", "ff", "00"}) EXPECT_TRUE(DecodeAll(FromHex(packed)).empty()) << packed;
}

TEST(Decoder, MatchAtThePreviousBytesPositionRepeatsIt)
{
    const Bytes decoded = DecodeAll(WriteTokens({Token::Literal(0x5a), Token::Copy(1, 17)}));
    EXPECT_EQ(decoded, Bytes(18, 0x5a));
    const Bytes pair = DecodeAll(WriteTokens({Token::Literal(1), Token::Literal(2), Token::Copy(1, 5)}));
    EXPECT_EQ(Hex(pair), "01 02 01 02 01 02 01");
}

TEST(Decoder, WrapsTheWritePositionAndMatchPositionsAtTheRingsEnd)
{
    // 4097 literals: byte 4095 goes to ring position 0 and byte 4096 to
    // position 1, over byte 0.
    Bytes script = RandomBytes(4097, 256, 7);
    std::vector<Token> tokens;
    for (const std::uint8_t byte : script) tokens.push_back(Token::Literal(byte));
    tokens.push_back(Token::Copy(4095, 3));  // positions 4095, 0, 1
    const Bytes decoded = DecodeAll(WriteTokens(tokens));
    ASSERT_EQ(decoded.size(), 4100u);
    EXPECT_EQ(decoded[4097], script[4094]);
    EXPECT_EQ(decoded[4098], script[4095]);
    EXPECT_EQ(decoded[4099], script[4096]);
    EXPECT_TRUE(std::equal(script.begin(), script.end(), decoded.begin()));
}

TEST(Decoder, ReadsRingPositionsNotWrittenYetAsZero)
{
    EXPECT_EQ(Hex(DecodeAll(WriteTokens({Token::Literal(0x41), Token::Copy(100, 3)}))), "41 00 00 00");
}

TEST(Decoder, RefusesAStreamThatDecodesPastTheLimit)
{
    // One literal, 17,647 matches of 17 bytes (300,000 bytes), then literals.
    const auto stream = [](std::size_t literals) {
        std::vector<Token> tokens = {Token::Literal(7)};
        tokens.insert(tokens.end(), 17647, Token::Copy(1, 17));
        tokens.insert(tokens.end(), literals, Token::Literal(8));
        return WriteTokens(tokens);
    };
    Bytes out;
    EXPECT_TRUE(Decode(stream(4), out));
    EXPECT_EQ(out.size(), kBufferCapacity);
    EXPECT_FALSE(Decode(stream(5), out));
    EXPECT_LE(out.size(), kBufferCapacity);
    // A match that would cross the limit is refused whole.
    EXPECT_FALSE(Decode(WriteTokens({Token::Literal(1), Token::Copy(1, 2)}), out, 2));
    EXPECT_TRUE(Decode(WriteTokens({Token::Literal(1), Token::Copy(1, 2)}), out, 3));
}

TEST(Decoder, StaysBoundedOnRandomAndTruncatedInput)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const Bytes garbage = RandomBytes(1 + seed * 37 % 5000, 256, seed);
        Bytes out;
        const bool complete = Decode(garbage, out);
        EXPECT_LE(out.size(), kBufferCapacity);
        // A token gives at most one byte per bit it takes.
        if (complete) {
            EXPECT_LE(out.size(), 8 * garbage.size() + 17);
        }
    }
}

}  // namespace
}  // namespace orvane::test
