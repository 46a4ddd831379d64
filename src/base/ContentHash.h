#pragma once

#include "base/Bytes.h"

#include <cstdint>

namespace orvane {

// The hash the journal records of every file version it keeps: XXH64 with
// seed 0. It tells whether a file is still the version a change wrote (an
// undo refuses when it is not) and whether a kept copy is whole; it guards
// against accidents, not against an attacker, and runs at memory speed.
// Bytes may be fed in pieces: the result equals that of the whole.
class ContentHash {
public:
    ContentHash();
    void Add(ByteView bytes);
    std::uint64_t Finish() const;

private:
    void AddStripe(const std::uint8_t* stripe);

    std::uint64_t lanes_[4];
    std::uint64_t length_ = 0;
    std::uint8_t pending_[32] = {};
    std::size_t pendingSize_ = 0;
};

std::uint64_t HashBytes(ByteView bytes);

}  // namespace orvane
