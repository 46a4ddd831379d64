// The decoder written token by token, kept as the reference that the fast
// decoder must equal on every input: its bytes, its end and its refusals.
#include "pack/Decoder.h"

#include "pack/Lzss.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orvane {

namespace {

// Copies of 8 bytes may run up to 7 bytes past a match's end; the output
// keeps this much room behind its capacity.
constexpr std::size_t kSlack = 8;
constexpr std::size_t kFirstCapacity = 64 * 1024;

std::uint32_t LoadBigEndian32(const std::uint8_t* at)
{
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    return __builtin_bswap32(word);
}

// The next 17 bits from bit `bit` on: bit b of the stream is bit 7 - b % 8
// of byte b / 8, and bits past the last byte read as 0.
std::uint32_t Peek17(ByteView bytes, std::size_t bit)
{
    const std::size_t index = bit >> 3;
    std::uint32_t word;
    if (index + 4 <= bytes.size()) {
        word = LoadBigEndian32(bytes.data() + index);
    } else {
        word = 0;
        for (std::size_t i = index; i < index + 4; ++i) word = word << 8 | (i < bytes.size() ? bytes[i] : 0u);
    }
    return (word << (bit & 7)) >> 15;
}

// Ring position p holds output byte i when (i + 1) mod 4096 = p, so it holds
// the byte written ((length - p) mod 4096) + 1 bytes back; or 0 when no byte
// has been written there yet. The distance stays the same through a match,
// which may copy bytes that it has just produced.
void CopyMatch(std::uint8_t* data, std::size_t length, std::uint32_t position, std::uint32_t count)
{
    const std::size_t distance = ((length - position) & kRingMask) + 1;
    std::uint8_t* to = data + length;
    if (distance > length) {
        for (std::size_t j = 0; j < count; ++j) to[j] = length + j >= distance ? data[length + j - distance] : 0;
    } else if (distance >= 8) {
        // Each 8-byte step reads only bytes written before it.
        for (std::uint32_t j = 0; j < count; j += 8) std::memcpy(to + j, to + j - distance, 8);
    } else {
        for (std::size_t j = 0; j < count; ++j) to[j] = data[length + j - distance];
    }
}

// The decoded bytes, grown in steps up to the limit so that a small script
// does not pay for the whole buffer. The loop keeps data and capacity in
// locals; this is called only when they change.
struct OutputRoom {
    Bytes& bytes;
    std::size_t limit;

    // Room for `needed` bytes in all; false when that passes the limit.
    bool Grow(std::size_t needed, std::uint8_t*& data, std::size_t& capacity) const
    {
        if (needed > limit) return false;
        capacity = std::min(limit, std::max(needed, 2 * capacity));
        bytes.resize(capacity + kSlack);
        data = bytes.data();
        return true;
    }
};

}  // namespace

bool DecodeReference(ByteView packed, Bytes& output, std::size_t limit)
{
    const OutputRoom room{output, limit};
    std::size_t capacity = std::min(limit, std::max(kFirstCapacity, 4 * packed.size()));
    output.resize(capacity + kSlack);
    std::uint8_t* data = output.data();
    std::size_t length = 0;
    bool complete = true;

    // The reader takes byte k + 1 after the (8k + 8)-th bit; a token begins
    // only while a byte is left to take, that is before bit 8(n - 1). So a
    // stream of 0 or 1 byte holds no token.
    const std::size_t endBit = packed.size() < 2 ? 0 : 8 * (packed.size() - 1);
    std::size_t bit = 0;
    while (bit < endBit) {
        const std::uint32_t token = Peek17(packed, bit);
        if (token & 0x10000) {
            if (length == capacity && !room.Grow(length + 1, data, capacity)) {
                complete = false;
                break;
            }
            data[length++] = static_cast<std::uint8_t>(token >> 8);
            bit += kLiteralTokenBits;
            continue;
        }
        const std::uint32_t position = (token >> 4) & kRingMask;
        if (position == 0) break;  // the end token
        const std::uint32_t count = (token & 0xF) + kMinMatch;
        if (length + count > capacity && !room.Grow(length + count, data, capacity)) {
            complete = false;
            break;
        }
        CopyMatch(data, length, position, count);
        length += count;
        bit += kMatchTokenBits;
    }
    output.resize(length);
    return complete;
}

}  // namespace orvane
