#include "pack/Decoder.h"

#include "pack/Lzss.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace orvane {

namespace {

// The bit reader: bit b of the stream is bit 7 - b % 8 of byte b / 8, and
// every bit past the last byte reads as 0.
class BitReader {
public:
    explicit BitReader(ByteView bytes) : bytes_(bytes) {}

    // The next 17 bits (one whole token at most) without consuming them.
    std::uint32_t Peek17() const
    {
        const std::size_t index = bit_ >> 3;
        std::uint32_t word;
        if (index + 4 <= bytes_.size()) {
            std::memcpy(&word, bytes_.data() + index, 4);
            word = __builtin_bswap32(word);
        } else {
            word = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                word <<= 8;
                if (index + i < bytes_.size()) word |= bytes_[index + i];
            }
        }
        return (word << (bit_ & 7)) >> 15;
    }

    void Skip(unsigned count) { bit_ += count; }
    std::size_t bitsRead() const { return bit_; }

private:
    ByteView bytes_;
    std::size_t bit_ = 0;
};

// The output grows in steps up to the limit, so a small script does not pay
// for the whole buffer.
class OutputSink {
public:
    OutputSink(Bytes& bytes, std::size_t limit) : bytes_(bytes), limit_(limit)
    {
        bytes_.resize(std::min(limit_, std::size_t{64} * 1024));
    }

    // Makes room for `count` more bytes; false when they would pass the limit.
    bool Reserve(std::size_t count)
    {
        if (length_ + count <= bytes_.size()) return true;
        if (length_ + count > limit_) return false;
        bytes_.resize(std::min(limit_, std::max(length_ + count, bytes_.size() * 2)));
        return true;
    }

    void Put(std::uint8_t byte) { bytes_[length_++] = byte; }
    void Close() { bytes_.resize(length_); }

private:
    Bytes& bytes_;
    std::size_t limit_;
    std::size_t length_ = 0;
};

bool Overflow(OutputSink& out)
{
    out.Close();
    return false;
}

}  // namespace

bool Decode(ByteView packed, Bytes& output, std::size_t limit)
{
    OutputSink out(output, limit);
    if (packed.size() < 2) {
        out.Close();
        return true;
    }
    // The reader takes byte k + 1 after the (8k + 8)-th bit; a new token begins
    // only while some byte is still left to take, that is before bit 8(n - 1).
    const std::size_t lastTokenStart = 8 * (packed.size() - 1);
    std::array<std::uint8_t, kRingSize> ring{};
    std::uint32_t write = 1;
    BitReader reader(packed);
    while (reader.bitsRead() < lastTokenStart) {
        const std::uint32_t token = reader.Peek17();
        if (token & 0x10000) {
            reader.Skip(kLiteralTokenBits);
            if (!out.Reserve(1)) return Overflow(out);
            const auto byte = static_cast<std::uint8_t>(token >> 8);
            out.Put(byte);
            ring[write] = byte;
            write = (write + 1) & kRingMask;
            continue;
        }
        const std::uint32_t position = (token >> 4) & kRingMask;
        if (position == 0) {
            out.Close();
            return true;
        }
        reader.Skip(kMatchTokenBits);
        const std::uint32_t length = (token & 0xF) + kMinMatch;
        if (!out.Reserve(length)) return Overflow(out);
        // Byte by byte: a match may copy bytes that it has just produced.
        for (std::uint32_t j = 0; j < length; ++j) {
            const std::uint8_t byte = ring[(position + j) & kRingMask];
            out.Put(byte);
            ring[write] = byte;
            write = (write + 1) & kRingMask;
        }
    }
    out.Close();
    return true;
}

}  // namespace orvane
