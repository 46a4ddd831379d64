// The fast decoder must give what the token-by-token reference gives on every
// input: the same bytes, the same end, the same refusal at the limit. These
// inputs aim at the places where the fast loop hands over to the careful
// one: the last bytes of the input, the edge of the output's room, the limit.
#include "pack/Coder.h"
#include "pack/Decoder.h"
#include "pack/Lzss.h"

#include "TestData.h"
#include "TokenStream.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

void ExpectSameAsReference(ByteView packed, std::size_t limit, const std::string& what)
{
    Bytes fast;
    Bytes reference;
    const bool fastComplete = Decode(packed, fast, limit);
    const bool referenceComplete = DecodeReference(packed, reference, limit);
    ASSERT_EQ(fastComplete, referenceComplete) << what;
    ASSERT_EQ(fast, reference) << what;
}

// A script with literal runs and matches of every length and of distances
// near and far, as real scripts mix them.
Bytes MixedScript(std::size_t length, std::uint32_t seed)
{
    Bytes bytes = RandomBytes(length, 24, seed, 0x40);
    for (std::size_t i = 64; i + 40 < length; i += 29 + i % 23) {
        const std::size_t distance = 1 + (i * 7919) % (i < 4096 ? i : 4096);
        const std::size_t count = 2 + i % 30;
        for (std::size_t j = 0; j < count; ++j) bytes[i + j] = bytes[i + j - distance];
    }
    return bytes;
}

TEST(DecoderEquivalence, EveryCutOfAStreamDecodesAsTheReferenceDoes)
{
    for (const PackMode mode : {PackMode::Small, PackMode::Fast}) {
        const Bytes packed = Pack(MixedScript(700, 3), mode);
        for (std::size_t cut = 0; cut <= packed.size(); ++cut) {
            ExpectSameAsReference(ByteView(packed).first(cut), kBufferCapacity, "cut at " + std::to_string(cut));
        }
    }
}

TEST(DecoderEquivalence, EveryLimitNearTheOutputsLengthGivesTheReferencesAnswer)
{
    const Bytes script = MixedScript(3000, 5);
    const Bytes packed = Pack(script, PackMode::Small);
    for (std::size_t limit = 0; limit <= 40; ++limit)
        ExpectSameAsReference(packed, limit, "limit " + std::to_string(limit));
    for (std::size_t limit = script.size() - 40; limit <= script.size() + 2; ++limit) {
        ExpectSameAsReference(packed, limit, "limit " + std::to_string(limit));
    }
}

TEST(DecoderEquivalence, MatchesOfEveryDistanceAndLengthCopyAsTheReferenceDoes)
{
    // 40 literals, then a match of each length from each of the distances
    // where the copy changes its width, and from before the first byte.
    std::vector<Token> tokens;
    for (std::uint8_t byte = 1; byte <= 40; ++byte) tokens.push_back(Token::Literal(byte));
    for (const std::uint32_t distance : {1u, 2u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 100u, 4000u}) {
        for (std::uint32_t length = kMinMatch; length <= kMaxMatch; ++length) {
            // The ring position `distance` bytes back from the next byte.
            std::size_t written = 0;
            for (const Token& token : tokens) written += token.length;
            tokens.push_back(Token::Copy(static_cast<std::uint32_t>((written + 1 - distance) & kRingMask), length));
            tokens.push_back(Token::Literal(static_cast<std::uint8_t>(distance + length)));
        }
    }
    const Bytes packed = WriteTokens(tokens);
    ExpectSameAsReference(packed, kBufferCapacity, "all distances");
    Bytes decoded;
    ASSERT_TRUE(Decode(packed, decoded));
    EXPECT_EQ(decoded.size(), 40 + 13 * (152 + 16));
}

// Once the ring has turned, the decoder takes two units of tokens at a time
// and decides how by ten flag bits. Every sequence of up to eight literals
// and matches, at each of the eight bit offsets within a byte, followed by
// the end token: so each place of the end token within a step is reached
// too, and matches from every distance where the copy changes its width.
// Bytes after the end token keep it away from the input's edge, where the
// tokens go one at a time.
TEST(DecoderEquivalence, EveryRunOfTokensAfterTheRingHasTurned)
{
    std::vector<Token> prefix;
    for (std::uint32_t byte = 0; byte < 64; ++byte)
        prefix.push_back(Token::Literal(static_cast<std::uint8_t>(byte * 37)));
    std::size_t written = 64;
    for (; written < 4200; written += kMaxMatch) {
        prefix.push_back(Token::Copy(static_cast<std::uint32_t>((written + 1 - 64) & kRingMask), kMaxMatch));
    }
    const std::uint32_t distances[] = {1, 2, 7, 8, 15, 16, 17, 100, 4095, 4096};
    for (unsigned length = 0; length <= 8; ++length) {
        for (unsigned kinds = 0; kinds < (1u << length); ++kinds) {
            for (unsigned shift = 0; shift < 8; ++shift) {
                std::vector<Token> tokens = prefix;
                std::size_t at = written;
                for (unsigned i = 0; i < shift; ++i, ++at) tokens.push_back(Token::Literal(0xA0));
                for (unsigned i = 0; i < length; ++i) {
                    if (kinds >> i & 1) {
                        tokens.push_back(Token::Literal(static_cast<std::uint8_t>(i + 1)));
                        ++at;
                        continue;
                    }
                    const std::uint32_t distance = distances[(kinds + i * 3) % std::size(distances)];
                    const std::uint32_t count = kMinMatch + (kinds * 7 + i) % (kMaxMatch - kMinMatch + 1);
                    tokens.push_back(Token::Copy(static_cast<std::uint32_t>((at + 1 - distance) & kRingMask), count));
                    at += count;
                }
                Bytes packed = WriteTokens(tokens, true);
                packed.insert(packed.end(), 16, 0xFF);
                ExpectSameAsReference(packed, kBufferCapacity,
                                      "tokens " + std::to_string(kinds) + " of " + std::to_string(length) + ", shift " +
                                          std::to_string(shift));
            }
        }
    }
}

TEST(DecoderEquivalence, OutputsThatOutgrowTheFirstRoomAndReachTheLimit)
{
    // One literal and matches of 17 bytes from one byte back: each token of
    // 17 bits adds 17 bytes, so the output outgrows four times the input.
    for (const std::size_t matches : {3854u, 3855u, 3856u, 17646u, 17647u, 17648u}) {
        std::vector<Token> tokens = {Token::Literal(0x2a)};
        tokens.insert(tokens.end(), matches, Token::Copy(1, 17));
        const Bytes packed = WriteTokens(tokens);
        ExpectSameAsReference(packed, kBufferCapacity, std::to_string(matches) + " matches");
        ExpectSameAsReference(packed, 17 * matches, std::to_string(matches) + " matches, one byte short");
    }
}

TEST(DecoderEquivalence, LiteralsAndALongMatchThatCrossTheLimitAreRefused)
{
    // Up to three literals and a 17-byte match after 40 literals, with more
    // input after them, at every limit around the output's end.
    for (std::uint32_t literals = 0; literals <= 3; ++literals) {
        std::vector<Token> tokens;
        for (std::uint8_t byte = 1; byte <= 40; ++byte) tokens.push_back(Token::Literal(byte));
        tokens.insert(tokens.end(), literals, Token::Literal(0x77));
        tokens.push_back(Token::Copy(3, 17));
        tokens.insert(tokens.end(), 16, Token::Literal(0x55));
        const Bytes packed = WriteTokens(tokens);
        for (std::size_t limit = 50; limit <= 62; ++limit) {
            ExpectSameAsReference(packed, limit,
                                  std::to_string(literals) + " literals, limit " + std::to_string(limit));
        }
    }
}

TEST(DecoderEquivalence, RandomBytesAndRealScriptsDecodeAsTheReferenceDoes)
{
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const Bytes garbage = RandomBytes(1 + seed * 53 % 3000, 256, seed);
        ExpectSameAsReference(garbage, kBufferCapacity, "random " + std::to_string(seed));
        ExpectSameAsReference(garbage, seed * 97, "random " + std::to_string(seed) + " with a low limit");
    }
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const Bytes script = MixedScript(5000 + seed * 2100, seed);
        const Bytes packed = Pack(script, PackMode::Small);
        ExpectSameAsReference(packed, kBufferCapacity, "script " + std::to_string(seed));
        Bytes decoded;
        ASSERT_TRUE(Decode(packed, decoded));
        EXPECT_EQ(decoded, script);
    }
}

}  // namespace
}  // namespace orvane::test
