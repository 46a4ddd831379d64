/*
 * Computes XXH64 with seed 0 over input that may arrive in pieces. Add feeds whole 32-byte stripes
 * to four 64-bit lanes and keeps the remainder in pending_ for the next call. Finish folds the
 * lanes, the total length and that remainder into one value and leaves the object unchanged. The
 * arithmetic relies on unsigned wraparound modulo 2^64.
 */
#include "base/ContentHash.h"

#include <algorithm>
#include <cstring>

namespace orvane {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ull;
constexpr std::size_t kStripe = 32;

// `bits` must lie between 1 and 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int bits)
{
    return (x << bits) | (x >> (64 - bits));
}

// Little-endian loads, whatever the machine.
std::uint64_t Load64(const std::uint8_t* p)
{
    std::uint64_t x = 0;
    for (int i = 7; i >= 0; --i) x = (x << 8) | p[i];
    return x;
}

std::uint32_t Load32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t input)
{
    lane += input * kPrime2;
    return RotateLeft(lane, 31) * kPrime1;
}

std::uint64_t MergeLane(std::uint64_t hash, std::uint64_t lane)
{
    hash ^= Round(0, lane);
    return hash * kPrime1 + kPrime4;
}

std::uint64_t Avalanche(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    return hash ^ (hash >> 32);
}

}  // namespace

// The starting lanes of XXH64 with the seed already folded in; the subtraction wraps as unsigned.
ContentHash::ContentHash() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void ContentHash::AddStripe(const std::uint8_t* stripe)
{
    for (int lane = 0; lane < 4; ++lane) lanes_[lane] = Round(lanes_[lane], Load64(stripe + 8 * lane));
}

void ContentHash::Add(ByteView bytes)
{
    // An empty view may have no data at all, and memcpy may not be given a
    // null pointer even for no bytes.
    if (bytes.empty()) return;
    length_ += bytes.size();
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    // With 20 bytes pending, adding 50 takes 12 to fill the stripe, mixes one more stripe straight
    // from the input and leaves 6 pending.
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(left, kStripe - pendingSize_);
        std::memcpy(pending_ + pendingSize_, p, take);
        pendingSize_ += take;
        p += take;
        left -= take;
        // Without this return, the final memcpy setup would reset pendingSize_ to 0 and lose the
        // bytes just gathered.
        if (pendingSize_ < kStripe) return;
        AddStripe(pending_);
        pendingSize_ = 0;
    }
    for (; left >= kStripe; p += kStripe, left -= kStripe) AddStripe(p);
    std::memcpy(pending_, p, left);
    pendingSize_ = left;
}

std::uint64_t ContentHash::Finish() const
{
    std::uint64_t hash = kPrime5;
    // Below 32 bytes in total no stripe was mixed, so the lanes hold only their starting values
    // and are left out.
    if (length_ >= kStripe) {
        hash = RotateLeft(lanes_[0], 1) + RotateLeft(lanes_[1], 7) + RotateLeft(lanes_[2], 12) +
               RotateLeft(lanes_[3], 18);
        for (const std::uint64_t lane : lanes_) hash = MergeLane(hash, lane);
    }
    hash += length_;
    const std::uint8_t* p = pending_;
    std::size_t left = pendingSize_;
    // The tail goes in by eights, then at most one four, then single bytes: 15 bytes make one, one
    // and three steps.
    for (; left >= 8; p += 8, left -= 8) hash = RotateLeft(hash ^ Round(0, Load64(p)), 27) * kPrime1 + kPrime4;
    if (left >= 4) {
        hash = RotateLeft(hash ^ (static_cast<std::uint64_t>(Load32(p)) * kPrime1), 23) * kPrime2 + kPrime3;
        p += 4;
        left -= 4;
    }
    for (; left > 0; ++p, --left) hash = RotateLeft(hash ^ (*p * kPrime5), 11) * kPrime1;
    return Avalanche(hash);
}

std::uint64_t HashBytes(ByteView bytes)
{
    ContentHash hash;
    hash.Add(bytes);
    return hash.Finish();
}

}  // namespace orvane
