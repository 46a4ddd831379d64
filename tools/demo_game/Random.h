#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace orvane::demo {

// The demo game must come out byte for byte the same on every machine, so it
// draws from its own generator (splitmix64) with integer-only helpers: no
// standard distributions, whose results differ between library versions, and
// no floating point. Compilers evaluate the arguments of a call in different
// orders, so a call never takes two draws among its arguments: draw into
// named values first.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform enough in [0, n); n must be at least 1.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32); }

    // In [low, high], both included.
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint32_t>(high - low + 1))); }

    std::uint8_t ByteBetween(int low, int high) { return static_cast<std::uint8_t>(Between(low, high)); }

    bool Percent(unsigned percent) { return Below(100) < percent; }

    // One element of a non-empty array, vector or span.
    template <class Items>
    const auto& Pick(const Items& items)
    {
        return items[Below(static_cast<std::uint32_t>(std::size(items)))];
    }

    // A seed for an independent stream, derived from this one's seed and `salt`.
    static std::uint64_t Derive(std::uint64_t seed, std::uint64_t salt)
    {
        Random mixer(seed ^ (salt * 0xD1B54A32D192ED03ull));
        mixer.Next();
        return mixer.Next();
    }

private:
    std::uint64_t state_;
};

}  // namespace orvane::demo
