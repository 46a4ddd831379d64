#include "pack/Coder.h"
#include "pack/Decoder.h"

#include "TestData.h"
#include "TokenStream.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

constexpr PackMode kSmallModes[] = {PackMode::Small, PackMode::SmallReference};

std::string PackHex(const char* script, PackMode mode)
{
    return Hex(Pack(FromHex(script), mode));
}

// The tokens of `script` packed in small mode, from script index `from` on;
// the production search and the reference scan must agree on them.
std::vector<std::string> TokensFrom(ByteView script, std::size_t from)
{
    const Bytes packed = Pack(script, PackMode::Small);
    EXPECT_EQ(packed, Pack(script, PackMode::SmallReference));
    std::vector<std::string> described;
    for (const Token& token : ListTokens(packed)) {
        if (token.index >= from) described.push_back(Describe(token));
    }
    return described;
}

// Copies `bytes` into `script` at `index`.
void Put(Bytes& script, std::size_t index, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), script.begin() + index);
}

Bytes Fresh(std::uint8_t first, std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

TEST(Coder, PacksTheExamplesToTheirBytes)
{
    for (const PackMode mode : kSmallModes) {
        EXPECT_EQ(PackHex("41 41 41 41", mode), "a0 80 04 40 00");
        EXPECT_EQ(PackHex("41 42 41 42 41 42", mode), "a0 d0 80 02 40 00");
        EXPECT_EQ(PackHex("41", mode), "a0 80 00");
    }
    EXPECT_EQ(PackHex("41 41 41 41", PackMode::Fast), "a0 d0 68 34 10 00");
    EXPECT_EQ(PackHex("41", PackMode::Fast), "a0 80 00");
}

TEST(Coder, PacksAnEmptyScriptToTheEndTokenAlone)
{
    for (const PackMode mode : {PackMode::Fast, PackMode::Small, PackMode::SmallReference}) {
        const Bytes packed = Pack({}, mode);
        EXPECT_EQ(Hex(packed), "00 00");
        Bytes decoded = {1};
        EXPECT_TRUE(Decode(packed, decoded));
        EXPECT_TRUE(decoded.empty());
    }
}

TEST(Coder, CodesFortyOneEqualBytesAsRunsOfSeventeen)
{
    const Bytes script(41, 0x41);
    const std::vector<Token> expected = {Token::Literal(0x41), Token::Copy(1, 17), Token::Copy(18, 17),
                                         Token::Copy(35, 6)};
    EXPECT_EQ(Pack(script, PackMode::Small), WriteTokens(expected));
}

TEST(Coder, FastModeIsOneLiteralPerByte)
{
    for (const std::size_t n : {0u, 1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 1000u, 4097u, 9001u}) {
        const Bytes script = RandomBytes(n, 256, static_cast<std::uint32_t>(n));
        const Bytes packed = Pack(script, PackMode::Fast);
        EXPECT_EQ(packed.size(), (9 * n + 17) / 8) << n;
        EXPECT_EQ(packed.size(), FastPackedSize(n));
        Bytes decoded;
        EXPECT_TRUE(Decode(packed, decoded));
        EXPECT_EQ(decoded, script) << n;
    }
}

TEST(Coder, FindsNoWindowMatchBeforeIndex4096)
{
    // A 2048-byte block twice: within the first 4096 bytes a repeat that is
    // no run is coded as literals.
    const Bytes block = NoRepeatBytes(2048);
    Bytes script = block;
    script.insert(script.end(), block.begin(), block.end());
    script.push_back(block[0]);
    ASSERT_EQ(script.size(), 4097u);
    EXPECT_EQ(Pack(script, PackMode::Small), Pack(script, PackMode::Fast));
    // One byte more and the script's first pair matches at index 4096.
    script.push_back(block[1]);
    EXPECT_EQ(TokensFrom(script, 4096), (std::vector<std::string>{"match 1 x2 @4096"}));
}

TEST(Coder, SkipsTheRunOfThePreviousByteWhenItSitsAtRingPositionZero)
{
    // Index 4095 lies at ring position 0: the run at 4096 is not found, the
    // one at 4097 is (at ring position 1).
    Bytes script = NoRepeatBytes(4095);
    for (const std::uint8_t byte : {0x80, 0x80, 0x80, 0x80, 0x80, 0x81}) script.push_back(byte);
    EXPECT_EQ(TokensFrom(script, 4095), (std::vector<std::string>{"literal 80 @4095", "literal 80 @4096",
                                                                  "match 1 x3 @4097", "literal 81 @4100"}));
    // The run of the previous two bytes is tried there, at ring position 4095.
    script = NoRepeatBytes(4094);
    for (const std::uint8_t byte : {0x80, 0x81, 0x80, 0x81, 0x80, 0x81, 0x80, 0x82}) script.push_back(byte);
    EXPECT_EQ(TokensFrom(script, 4094), (std::vector<std::string>{"literal 80 @4094", "literal 81 @4095",
                                                                  "match 4095 x5 @4096", "literal 82 @4101"}));
}

TEST(Coder, SkipsTheRunOfThePreviousTwoBytesWhenTheFirstSitsAtRingPositionZero)
{
    Bytes script = NoRepeatBytes(4095);
    for (const std::uint8_t byte : {0x80, 0x81, 0x80, 0x81, 0x80, 0x81, 0x82}) script.push_back(byte);
    EXPECT_EQ(TokensFrom(script, 4095),
              (std::vector<std::string>{"literal 80 @4095", "literal 81 @4096", "literal 80 @4097", "match 1 x3 @4098",
                                        "literal 82 @4101"}));
}

TEST(Coder, NeverChoosesAWindowCandidateAtRingPositionZero)
{
    // Index 4095 is stored at ring position 0. Its ten bytes come again at
    // 5000, and their first five at 4600.
    Bytes script = NoRepeatBytes(6000);
    Put(script, 4095, Fresh(0x80, 10));
    Put(script, 4600, Fresh(0x80, 5));
    Put(script, 5000, Fresh(0x80, 10));
    script[5010] = 0x8f;
    const std::vector<std::string> tokens = TokensFrom(script, 4600);
    EXPECT_EQ(tokens[0], "literal 80 @4600");
    EXPECT_EQ(tokens[1], "match 1 x4 @4601");
    EXPECT_NE(std::find(tokens.begin(), tokens.end(), "match 505 x5 @5000"), tokens.end());
    // Alone, the candidate at position 0 leaves the byte a literal, and the
    // next byte matches from position 1.
    script = NoRepeatBytes(6000);
    Put(script, 4095, Fresh(0x80, 10));
    Put(script, 5000, Fresh(0x80, 10));
    const std::vector<std::string> alone = TokensFrom(script, 5000);
    EXPECT_EQ(alone[0], "literal 80 @5000");
    EXPECT_EQ(alone[1], "match 1 x9 @5001");
}

TEST(Coder, LimitsAWindowMatchToHalfItsDistance)
{
    // Bytes that repeat the 15 bytes beginning 15 bytes earlier.
    Bytes script = NoRepeatBytes(6100);
    Put(script, 5985, Fresh(0x90, 15));
    Put(script, 6000, Fresh(0x90, 15));
    const std::vector<std::string> tokens = TokensFrom(script, 6000);
    EXPECT_EQ(tokens[0], "match 1890 x7 @6000");
    EXPECT_EQ(tokens[1], "match 1897 x7 @6007");
    EXPECT_EQ(tokens[2], "literal 9e @6014");
}

TEST(Coder, EndsTheWholeScanWhenAPassedOverCandidateReachesItsLimit)
{
    // The oldest candidate at 4115 begins at ring position 0 (index 4095) and
    // reaches its limit of 10 bytes; the newer one at 4105 is never tried.
    Bytes script = NoRepeatBytes(4200);
    Put(script, 4095, Fresh(0xa0, 10));
    Put(script, 4105, Fresh(0xa0, 5));
    Put(script, 4110, Fresh(0xb0, 5));
    Put(script, 4115, Fresh(0xa0, 10));
    const std::vector<std::string> tokens = TokensFrom(script, 4105);
    EXPECT_EQ(tokens[0], "literal a0 @4105");
    EXPECT_EQ(tokens[1], "match 1 x4 @4106");
    EXPECT_EQ(tokens[7], "literal a0 @4115");
    EXPECT_EQ(tokens[8], "match 1 x9 @4116");
    // The same at the end of the script: the candidate at position 0 reaches
    // the end, and the equal one at 4600 is not tried.
    script = NoRepeatBytes(5000);
    Put(script, 4095, Fresh(0xa0, 5));
    Put(script, 4600, Fresh(0xa0, 5));
    script.resize(4995);
    Put(script, 4990, Fresh(0xa0, 5));
    EXPECT_EQ(TokensFrom(script, 4990), (std::vector<std::string>{"literal a0 @4990", "match 1 x4 @4991"}));
}

TEST(Coder, EverySmallModeStreamDecodesToItsScript)
{
    const Bytes scripts[] = {Bytes(41, 0),
                             Repeated("ab", 9000),
                             Repeated("abc", 9000),
                             RandomBytes(20000, 3, 5),
                             RandomBytes(12000, 256, 6),
                             NoRepeatBytes(16384)};
    for (const Bytes& script : scripts) {
        const Bytes packed = Pack(script, PackMode::Small);
        EXPECT_LE(packed.size(), FastPackedSize(script.size()));
        Bytes decoded;
        EXPECT_TRUE(Decode(packed, decoded));
        EXPECT_EQ(decoded, script);
    }
}

}  // namespace
}  // namespace orvane::test
