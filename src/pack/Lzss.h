#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane {

// The token stream of a compressed script (".mes"). A bit stream, most
// significant bit first, with no header and no length:
//   literal token: 1, then the byte (8 bits);
//   match token:   0, then a 12-bit ring position and a 4-bit length code c,
//                  copying c + 2 bytes (2 to 17) out of the ring;
//   end token:     0, then ring position 0 (and a length code 0 that the
//                  decoder never reads).
// Both sides keep a 4096-byte ring: decoded byte i is stored at ring position
// (i + 1) mod 4096. Positions in match tokens are absolute ring positions,
// not distances, and position 0 is the end marker, so no match starts there.
inline constexpr std::size_t kRingSize = 4096;
inline constexpr std::uint32_t kRingMask = kRingSize - 1;
inline constexpr std::uint32_t kMinMatch = 2;
inline constexpr std::uint32_t kMaxMatch = 17;

inline constexpr unsigned kLiteralTokenBits = 9;
inline constexpr unsigned kMatchTokenBits = 17;

// A match found by the coder's search: its length and the ring position of
// its first byte. A length below kMinMatch means no match.
struct Match {
    std::uint32_t length = 0;
    std::uint32_t position = 0;
};

// The ring position at which script byte `index` is stored.
inline constexpr std::uint32_t RingPositionOf(std::size_t index)
{
    return static_cast<std::uint32_t>((index + 1) & kRingMask);
}

}  // namespace orvane
