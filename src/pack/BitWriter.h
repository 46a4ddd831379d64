#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace orvane {

// The bit writer of the coder: fields go out most significant bit first, and
// a byte is appended as soon as eight bits are complete. Bits of a last,
// incomplete byte are never written: a compressed script has no final flush.
class BitWriter {
public:
    // `maxBits` bounds everything that will be written, so the output never grows.
    explicit BitWriter(std::size_t maxBits) : bytes_(maxBits / 8 + 1) {}

    // Writes the low `count` bits of `value` (count at most 24).
    void Write(std::uint32_t value, unsigned count)
    {
        pending_ = (pending_ << count) | value;
        pendingBits_ += count;
        while (pendingBits_ >= 8) {
            pendingBits_ -= 8;
            bytes_[length_++] = static_cast<std::uint8_t>(pending_ >> pendingBits_);
        }
    }

    // The whole bytes written; the 0 to 7 bits still pending are dropped.
    Bytes Finish() &&
    {
        bytes_.resize(length_);
        return std::move(bytes_);
    }

private:
    Bytes bytes_;
    std::size_t length_ = 0;
    std::uint64_t pending_ = 0;
    unsigned pendingBits_ = 0;
};

}  // namespace orvane
