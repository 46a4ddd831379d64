#include "pack/PrefixChains.h"

#include "pack/Lzss.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace orvane {

namespace {

constexpr std::size_t kPairCount = 65536;
// Hashed keys go into at most 2^14 groups, several times the 4096 positions
// a window holds, so few strangers share a chain inside it; a short script
// gets a table about its own size.
constexpr unsigned kMaxGroupBits = 14;
constexpr unsigned kMinGroupBits = 8;

// The eight bytes from `at` on, the first one lowest; 0 past the end.
std::uint64_t LoadLittleEndian64(ByteView bytes, std::size_t at)
{
    std::uint64_t word = 0;
    if (at + 8 <= bytes.size()) {
        std::memcpy(&word, bytes.data() + at, 8);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        return word;
    }
    for (std::size_t i = bytes.size(); i-- > at;) word = word << 8 | bytes[i];
    return word;
}

constexpr std::uint64_t FirstBytes(std::uint64_t word, unsigned count)
{
    return count >= 8 ? word : word & ((std::uint64_t{1} << (8 * count)) - 1);
}

}  // namespace

PrefixChains::PrefixChains(ByteView script)
    : script_(script),
      groupBits_(
          std::clamp<unsigned>(static_cast<unsigned>(std::bit_width(script.size())), kMinGroupBits, kMaxGroupBits))
{
    LinkPairs();
}

void PrefixChains::AddLongerChains()
{
    for (std::size_t level = 1; level < kKeyLengths.size(); ++level) LinkLevel(level);
    levelCount_ = kKeyLengths.size();
}

std::uint32_t PrefixChains::GroupOf(std::size_t level, std::size_t index) const
{
    const unsigned length = kKeyLengths[level];
    std::uint64_t key = FirstBytes(LoadLittleEndian64(script_, index), length);
    if (length > 8) key ^= FirstBytes(LoadLittleEndian64(script_, index + 8), length - 8) * 0xC2B2AE3D27D4EB4Fu;
    // Fibonacci hashing: the top bits of the product mix every key byte.
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15u) >> (64 - groupBits_));
}

// The passes walk backwards, so that each chain's head ends on its first
// position.

void PrefixChains::LinkPairs()
{
    const std::size_t n = script_.size();
    nextWithPair_.assign(n, kNone);
    oldestWithPair_.assign(kPairCount, kNone);
    std::uint32_t* const next = nextWithPair_.data();
    std::uint32_t* const first = oldestWithPair_.data();
    for (std::size_t i = n >= 2 ? n - 1 : 0; i-- > 0;) {
        std::uint32_t& head = first[PairAt(i)];
        next[i] = head;
        head = static_cast<std::uint32_t>(i);
    }
}

void PrefixChains::LinkLevel(std::size_t level)
{
    const std::size_t n = script_.size();
    const std::size_t keyLength = kKeyLengths[level];
    std::vector<std::uint16_t>& distances = distanceOnLevel_[level - 1];
    distances.assign(n, 0);
    std::vector<std::uint32_t> heads(std::size_t{1} << groupBits_, kNone);
    std::uint16_t* const distance = distances.data();
    std::uint32_t* const first = heads.data();
    for (std::size_t i = n >= keyLength ? n - keyLength + 1 : 0; i-- > 0;) {
        std::uint32_t& head = first[GroupOf(level, i)];
        const std::uint32_t ahead = head - static_cast<std::uint32_t>(i);  // huge from kNone
        distance[i] = static_cast<std::uint16_t>(ahead & -static_cast<std::uint32_t>(ahead < kRingSize));
        head = static_cast<std::uint32_t>(i);
    }
}

}  // namespace orvane
