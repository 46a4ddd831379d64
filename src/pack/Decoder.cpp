// The decoder. Most tokens are decoded in fast loops that need no checks of
// their own: they run while the next 8 input bytes can be loaded whole and
// while the output has room for what a step can write; the tokens at the
// edges of either go one at a time with every check, as DecodeReference
// does them. Once the ring has turned, steps take two units of tokens at a
// time (PairedSteps.h).
#include "pack/Decoder.h"

#include "pack/Lzss.h"
#include "pack/PairedSteps.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace orvane {

namespace {

// A group of literals is stored as one 4-byte word, and copies of whole
// words may run up to 22 bytes past a match's end: the output keeps room for
// that behind its capacity.
constexpr std::size_t kSlack = 32;
constexpr unsigned kLiteralGroup = 4;
constexpr std::size_t kFirstCapacity = 64 * 1024;

// One single step takes at most three literals and a match (44 bits) or
// four literals (36 bits), and gives at most three literals and the longest
// match (20 bytes), writing up to 7 more behind them; a paired step takes
// at most the 57 bits of its word and gives at most twice 20 bytes, writing
// up to 8 more. So many steps can go on one check of both edges.
constexpr std::size_t kMostBitsPerStep = (kLiteralGroup - 1) * kLiteralTokenBits + kMatchTokenBits;
constexpr std::size_t kMostBytesPerStep = (kLiteralGroup - 1) + kMaxMatch;
constexpr std::size_t kMostBitsPerPairedStep = kPairedStepWordBits;
constexpr std::size_t kMostBytesPerPairedStep = 2 * kMostBytesPerStep;

// Six literals in a row take 54 of the 57 bits of a loaded word.
constexpr unsigned kSixLiterals = 6;

std::uint64_t LoadBigEndian64(const std::uint8_t* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

void StoreBigEndian32(std::uint8_t* at, std::uint32_t word)
{
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    std::memcpy(at, &word, 4);
}

// How many literals come first among the four tokens at the top of `bits`,
// from the flags they have were they all literals.
unsigned LeadingLiterals(std::uint64_t bits)
{
    const auto flags =
        static_cast<unsigned>((bits >> 63) | ((bits >> 53) & 2) | ((bits >> 43) & 4) | ((bits >> 33) & 8));
    return static_cast<unsigned>(std::countr_one(flags));
}

// The bytes of four literal tokens from the top of `bits`, the first one in
// the highest byte. Byte k lies 9k + 1 bits below the top, with a flag
// between each two; two shifts of some of them close the gaps: bytes 0 and 2
// one bit down, then bytes 0 and 1 two bits down.
std::uint32_t FourLiteralBytes(std::uint64_t bits)
{
    std::uint64_t word = bits >> 28;             // byte 3 in bits 0-7, byte 2 in 9-16, byte 1 in 18-25, byte 0 in 27-34
    word ^= (word ^ (word >> 1)) & 0x3FC00FF00;  // bytes 2 and 0 now in bits 8-15 and 26-33
    word ^= (word ^ (word >> 2)) & 0xFFFF0000;   // bytes 1 and 0 now in bits 16-23 and 24-31
    return static_cast<std::uint32_t>(word);
}

// The next 17 bits from bit `bit` on: bit b of the stream is bit 7 - b % 8
// of byte b / 8, and bits past the last byte read as 0.
std::uint32_t Peek17(ByteView bytes, std::size_t bit)
{
    std::uint32_t word = 0;
    for (std::size_t i = bit >> 3; i < (bit >> 3) + 4; ++i) word = word << 8 | (i < bytes.size() ? bytes[i] : 0u);
    return (word << (bit & 7)) >> 15;
}

// Ring position p holds output byte i when (i + 1) mod 4096 = p, so it holds
// the byte written ((length - p) mod 4096) + 1 bytes back; or 0 when no byte
// has been written there yet. The distance stays the same through a match,
// which may copy bytes that it has just produced.
std::size_t DistanceBack(std::size_t length, std::uint32_t position)
{
    return ((length - position) & kRingMask) + 1;
}

// A match that reaches back before the first byte, one byte at a time.
void CopyFromBeforeTheStart(std::uint8_t* data, std::size_t length, std::size_t distance, std::uint32_t count)
{
    for (std::size_t j = 0; j < count; ++j) data[length + j] = length + j >= distance ? data[length + j - distance] : 0;
}

// A match inside the output. Each wide step reads only bytes written before
// it: 16 bytes and one more from 16 back or more, 8 at a time from 8 back;
// nearer than that the source overlaps the copy within a word, and bytes go
// one by one.
void CopyMatch(std::uint8_t* to, std::size_t distance, std::uint32_t count)
{
    const std::uint8_t* from = to - distance;
    if (distance >= 16) {
        std::memcpy(to, from, 16);
        to[16] = from[16];
    } else if (distance >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + 8, from + 8, 8);
        std::memcpy(to + 16, from + 16, 8);
    } else {
        for (std::uint32_t j = 0; j < count; ++j) to[j] = from[j];
    }
}

// The decoded bytes, grown in steps up to the limit so that a small script
// does not pay for the whole buffer.
class Output {
public:
    Output(Bytes& bytes, std::size_t limit, std::size_t packedSize)
        : bytes_(bytes), limit_(limit), capacity_(std::min(limit, std::max(kFirstCapacity, 4 * packedSize)))
    {
        bytes_.resize(capacity_ + kSlack);
    }

    std::uint8_t* data() { return bytes_.data(); }
    std::size_t capacity() const { return capacity_; }

    // Room for `needed` bytes in all; false when that passes the limit.
    bool Reserve(std::size_t needed)
    {
        if (needed <= capacity_) return true;
        if (needed > limit_) return false;
        capacity_ = std::min(limit_, std::max(needed, 2 * capacity_));
        bytes_.resize(capacity_ + kSlack);
        return true;
    }

    void Finish(std::size_t length) { bytes_.resize(length); }

private:
    Bytes& bytes_;
    std::size_t limit_;
    std::size_t capacity_;
};

enum class Step { kGoOn, kEnd, kOverLimit };

// The decoding state: the stream, the position of the next token, the
// bytes decoded so far.
class Decoding {
public:
    Decoding(ByteView packed, Bytes& output, std::size_t limit)
        : packed_(packed),
          // The reader takes byte k + 1 after the (8k + 8)-th bit; a token
          // begins only while a byte is left to take, that is before bit
          // 8(n - 1). So a stream of 0 or 1 byte holds no token.
          endBit_(packed.size() < 2 ? 0 : 8 * (packed.size() - 1)),
          // Up to here a token's 8-byte load stays inside the stream.
          fastEndBit_(packed.size() < 8 ? 0 : 8 * (packed.size() - 8)),
          output_(output, limit, packed.size())
    {
    }

    bool Run()
    {
        for (;;) {
            if (FastTokens() == Step::kEnd) return Done(true);
            if (bit_ >= endBit_) return Done(true);
            const Step step = CarefulToken();
            if (step != Step::kGoOn) return Done(step == Step::kEnd);
        }
    }

private:
    // Tokens while neither the input's nor the output's edge is near.
    // Returns kEnd at the end token, or kGoOn when an edge is near.
    Step FastTokens()
    {
        // Until the ring has turned once, a match may reach back before the
        // first byte; after that none can, and no step checks for it.
        if (length_ < kRingSize) {
            const Step step = SingleSteps<true>();
            if (step == Step::kEnd || length_ < kRingSize) return step;
        }
        PairedSteps();
        return SingleSteps<false>();
    }

    // How many steps can begin from here, each taking at most `bitsPerStep`
    // and giving at most `bytesPerStep`, without passing the edge of the
    // input (a step loads 8 bytes) or of the output.
    static std::size_t SafeSteps(std::size_t bit, std::size_t fastEndBit, std::size_t length, std::size_t capacity,
                                 std::size_t bitsPerStep, std::size_t bytesPerStep)
    {
        if (bit >= fastEndBit || length + bytesPerStep + 1 > capacity) return 0;
        return std::min((fastEndBit - bit - 1) / bitsPerStep, (capacity - length - bytesPerStep - 1) / bytesPerStep) +
               1;
    }

    // Steps of one unit: the literals that come first among the next four
    // tokens, and then the match after them, if any. The 57 bits loaded at
    // once hold four literals and a match (53 bits). Literals and matches
    // follow each other in no pattern a predictor could learn; this way
    // nothing branches on which comes next, but on whether four literals
    // come in a row. `kNearTheStart` also stops once the ring has turned.
    template <bool kNearTheStart>
    Step SingleSteps()
    {
        // Locals, not members: stores through the byte pointer could
        // otherwise change them, and the compiler would reload them.
        std::uint8_t* const data = output_.data();
        const std::uint8_t* const input = packed_.data();
        const std::size_t capacity = output_.capacity();
        const std::size_t fastEndBit = fastEndBit_;
        std::size_t bit = bit_;
        std::size_t length = length_;
        Step step = Step::kGoOn;
        std::size_t steps = 0;
        while (step == Step::kGoOn &&
               (steps = SafeSteps(bit, fastEndBit, length, capacity, kMostBitsPerStep, kMostBytesPerStep)) != 0) {
            for (; steps != 0; --steps) {
                if (kNearTheStart && length >= kRingSize) break;
                const std::uint64_t bits = LoadBigEndian64(input + (bit >> 3)) << (bit & 7);
                // The bytes of four literals stored at once; those past the
                // first match are overwritten below.
                const unsigned literals = LeadingLiterals(bits);
                StoreBigEndian32(data + length, FourLiteralBytes(bits));
                length += literals;
                bit += kLiteralTokenBits * literals;
                if (literals == kLiteralGroup) continue;

                // The match's flag, the bit above its position, is 0.
                const std::uint64_t match = bits << (kLiteralTokenBits * literals);
                const auto position = static_cast<std::uint32_t>(match >> 51);
                if (position == 0) {
                    step = Step::kEnd;
                    break;
                }
                const auto count = static_cast<std::uint32_t>((match >> 47) & 0xF) + kMinMatch;
                const std::size_t distance = DistanceBack(length, position);
                if (kNearTheStart && distance > length) {
                    CopyFromBeforeTheStart(data, length, distance, count);
                } else {
                    CopyMatch(data + length, distance, count);
                }
                length += count;
                bit += kMatchTokenBits;
            }
            if (kNearTheStart && length >= kRingSize) break;
        }
        bit_ = bit;
        length_ = length;
        return step;
    }

    // Paired steps (PairedSteps.h), once the ring has turned. Every step
    // writes both units whole: a unit without a match still copies one
    // from wherever its bits point, into bytes past the end that the next
    // unit overwrites, and only the bytes of what is there are counted.
    // Stops at an edge, or before a step with the end token, which is left
    // to the single steps.
    void PairedSteps()
    {
        std::uint8_t* const data = output_.data();
        const std::uint8_t* const input = packed_.data();
        const std::size_t capacity = output_.capacity();
        const std::size_t fastEndBit = fastEndBit_;
        std::size_t bit = bit_;
        std::size_t length = length_;
        bool atTheEnd = false;
        std::size_t steps = 0;
        while (!atTheEnd && (steps = SafeSteps(bit, fastEndBit, length, capacity, kMostBitsPerPairedStep,
                                               kMostBytesPerPairedStep)) != 0) {
            for (; steps != 0; --steps) {
                const std::uint64_t bits = LoadBigEndian64(input + (bit >> 3)) << (bit & 7);
                if ((bits & kEveryNinthFlag) == kEveryNinthFlag) {
                    // Six literals in a row, all that a stream coded in fast
                    // mode holds: the bytes of four, then of four more, of
                    // which two are real.
                    StoreBigEndian32(data + length, FourLiteralBytes(bits));
                    StoreBigEndian32(data + length + kLiteralGroup,
                                     FourLiteralBytes(bits << (kLiteralGroup * kLiteralTokenBits)));
                    length += kSixLiterals;
                    bit += kSixLiterals * kLiteralTokenBits;
                    continue;
                }
                const PairedStep& paired = kPairedSteps[DecidingFlags(bits)];
                const std::uint64_t match1 = bits << paired.literalBits1;
                const std::uint64_t second = bits << paired.bits1;
                const std::uint64_t match2 = second << paired.literalBits2;
                // Where a unit has no match, these bits are some other
                // token's and may have any value.
                const auto position1 = static_cast<std::uint32_t>(match1 >> 51) & kRingMask;
                const auto position2 = static_cast<std::uint32_t>(match2 >> 51) & kRingMask;
                if ((position1 == 0 && paired.keep1) || (position2 == 0 && paired.keep2)) {
                    atTheEnd = true;
                    break;
                }
                StoreBigEndian32(data + length, FourLiteralBytes(bits));
                length += paired.literals1;
                const auto count1 = static_cast<std::uint32_t>((match1 >> 47) & 0xF) + kMinMatch;
                CopyMatch(data + length, DistanceBack(length, position1), count1);
                length += count1 & paired.keep1;

                StoreBigEndian32(data + length, FourLiteralBytes(second));
                length += paired.literals2;
                const auto count2 = static_cast<std::uint32_t>((match2 >> 47) & 0xF) + kMinMatch;
                CopyMatch(data + length, DistanceBack(length, position2), count2);
                length += count2 & paired.keep2;
                bit += paired.bits;
            }
        }
        bit_ = bit;
        length_ = length;
    }

    // One token with every check: the bits past the end read as 0, and the
    // output grows or refuses a token that would pass the limit.
    Step CarefulToken()
    {
        const std::uint32_t token = Peek17(packed_, bit_);
        if (token & 0x10000) {
            if (!output_.Reserve(length_ + 1)) return Step::kOverLimit;
            output_.data()[length_++] = static_cast<std::uint8_t>(token >> 8);
            bit_ += kLiteralTokenBits;
            return Step::kGoOn;
        }
        const std::uint32_t position = (token >> 4) & kRingMask;
        if (position == 0) return Step::kEnd;
        const std::uint32_t count = (token & 0xF) + kMinMatch;
        if (!output_.Reserve(length_ + count)) return Step::kOverLimit;
        CopyFromBeforeTheStart(output_.data(), length_, DistanceBack(length_, position), count);
        length_ += count;
        bit_ += kMatchTokenBits;
        return Step::kGoOn;
    }

    bool Done(bool complete)
    {
        output_.Finish(length_);
        return complete;
    }

    ByteView packed_;
    std::size_t endBit_;
    std::size_t fastEndBit_;
    Output output_;
    std::size_t bit_ = 0;
    std::size_t length_ = 0;
};

}  // namespace

bool Decode(ByteView packed, Bytes& output, std::size_t limit)
{
    return Decoding(packed, output, limit).Run();
}

}  // namespace orvane
