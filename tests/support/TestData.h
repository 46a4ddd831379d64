#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <string>

namespace orvane::test {

// Bytes 0x00 to 0x7F in which no byte pair occurs twice (a prefix of a de
// Bruijn sequence, up to 16384 bytes), so the coder finds no match in them:
// every repeat a test needs is put in on purpose, with bytes 0x80 to 0xFF.
Bytes NoRepeatBytes(std::size_t length);

// Reproducible pseudo-random bytes drawn from the first `alphabet` values
// starting at `first`.
Bytes RandomBytes(std::size_t length, unsigned alphabet, std::uint32_t seed, std::uint8_t first = 0);

// `pattern` repeated up to `length` bytes.
Bytes Repeated(const std::string& pattern, std::size_t length);

}  // namespace orvane::test
