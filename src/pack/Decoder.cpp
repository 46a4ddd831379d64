// The decoder. Most tokens are decoded in a fast loop that needs no checks
// of its own: it runs while the next 8 input bytes can be loaded whole and
// while the output has room for four literals and the longest match; the
// tokens at the edges of either go one at a time with every check, as
// DecodeReference does them.
#include "pack/Decoder.h"

#include "pack/Lzss.h"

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

std::uint64_t LoadBigEndian64(const std::uint8_t* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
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
std::size_t DistanceBack(std::size_t length, std::uint32_t position) { return ((length - position) & kRingMask) + 1; }

// A match that reaches back before the first byte, one byte at a time.
void CopyFromBeforeTheStart(std::uint8_t* data, std::size_t length, std::size_t distance, std::uint32_t count)
{
    for (std::size_t j = 0; j < count; ++j) data[length + j] = length + j >= distance ? data[length + j - distance] : 0;
}

void StoreLittleEndian32(std::uint8_t* at, std::uint32_t word)
{
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
    std::memcpy(at, &word, 4);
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
    // Tokens while neither the input's nor the output's edge is near: the
    // bits of several tokens come from one load of 8 bytes, and a match is
    // copied in whole words. Returns kEnd at the end token, or kGoOn when an
    // edge is near.
    Step FastTokens()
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
        // Each step takes the literals that come first among the next four
        // tokens, and then the match after them, if any. The 57 bits loaded
        // at once hold four literals and a match (53 bits). Literals and
        // matches follow each other in no pattern a predictor could learn;
        // this way nothing branches on which comes next, but on whether four
        // literals come in a row.
        while (bit < fastEndBit && length + kLiteralGroup + kMaxMatch <= capacity) {
            const std::uint64_t bits = LoadBigEndian64(input + (bit >> 3)) << (bit & 7);
            // The flags of the next four tokens, were they all literals, and
            // their bytes, stored at once; those past the first match are
            // overwritten below.
            const auto flags = static_cast<unsigned>((bits >> 63) | ((bits >> 53) & 2) | ((bits >> 43) & 4) |
                                                     ((bits >> 33) & 8));
            const auto literals = static_cast<unsigned>(std::countr_one(flags));
            const auto bytes = static_cast<std::uint32_t>(((bits >> 55) & 0xFF) | ((bits >> 38) & 0xFF00) |
                                                          ((bits >> 21) & 0xFF0000) | ((bits >> 4) & 0xFF000000));
            StoreLittleEndian32(data + length, bytes);
            length += literals;
            bit += kLiteralTokenBits * literals;
            if (literals == kLiteralGroup) continue;

            const std::uint64_t match = bits << (kLiteralTokenBits * literals);
            const auto position = static_cast<std::uint32_t>(match >> 51) & kRingMask;
            if (position == 0) {
                step = Step::kEnd;
                break;
            }
            const auto count = static_cast<std::uint32_t>((match >> 47) & 0xF) + kMinMatch;
            const std::size_t distance = DistanceBack(length, position);
            if (distance > length) {
                CopyFromBeforeTheStart(data, length, distance, count);
            } else {
                CopyMatch(data + length, distance, count);
            }
            length += count;
            bit += kMatchTokenBits;
        }
        bit_ = bit;
        length_ = length;
        return step;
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
