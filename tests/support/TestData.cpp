#include "TestData.h"

#include <random>
#include <stdexcept>

namespace orvane::test {

Bytes NoRepeatBytes(std::size_t length)
{
    // The Lyndon words of length 1 and 2 in lexicographic order: a, then
    // a b for every b > a. Their concatenation holds every pair once.
    constexpr unsigned kSymbols = 128;
    if (length > kSymbols * kSymbols) throw std::invalid_argument("NoRepeatBytes: too long");
    Bytes bytes;
    for (unsigned a = 0; a < kSymbols && bytes.size() < length; ++a) {
        bytes.push_back(static_cast<std::uint8_t>(a));
        for (unsigned b = a + 1; b < kSymbols && bytes.size() < length; ++b) {
            bytes.push_back(static_cast<std::uint8_t>(a));
            if (bytes.size() < length) bytes.push_back(static_cast<std::uint8_t>(b));
        }
    }
    return bytes;
}

Bytes RandomBytes(std::size_t length, unsigned alphabet, std::uint32_t seed, std::uint8_t first)
{
    std::mt19937 random(seed);
    Bytes bytes(length);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(first + random() % alphabet);
    return bytes;
}

Bytes Repeated(const std::string& pattern, std::size_t length)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(pattern[i % pattern.size()]);
    return bytes;
}

}  // namespace orvane::test
