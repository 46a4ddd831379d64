#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::test {

// A token of a compressed script, as the tests write and read them: a literal
// byte, or a match of `length` bytes from ring position `position`.
struct Token {
    bool literal = true;
    std::uint8_t byte = 0;
    std::uint32_t position = 0;
    std::uint32_t length = 0;
    std::size_t index = 0;  // script index of the token's first byte (when listed)

    static Token Literal(std::uint8_t byte) { return {true, byte, 0, 1, 0}; }
    static Token Copy(std::uint32_t position, std::uint32_t length) { return {false, 0, position, length, 0}; }
    bool operator==(const Token& other) const
    {
        return literal == other.literal && byte == other.byte && position == other.position && length == other.length;
    }
};

std::string Describe(const Token& token);

// Writes tokens bit by bit, most significant first, then the end token, and
// drops the bits of a last incomplete byte, as the coder does. With
// `padEnd`, the last incomplete byte is written too, filled with zero bits.
Bytes WriteTokens(const std::vector<Token>& tokens, bool padEnd = false);

// Lists the tokens of a stream that the coder wrote (up to its end token),
// each with the script index of its first byte.
std::vector<Token> ListTokens(ByteView stream);

// Hex text of bytes, "a0 80 00", for readable failures.
std::string Hex(ByteView bytes);
Bytes FromHex(const std::string& hex);

}  // namespace orvane::test
