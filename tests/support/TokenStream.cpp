/*
 * Writes and reads the bit stream of compressed scripts independently of the coder, so tests can
 * build exact inputs and inspect outputs. WriteTokens packs tokens through Bits, and ListTokens
 * unpacks them through BitSource. Both use a flag bit, then 8 bits for a literal, or 12 of
 * position and 4 of length for a match.
 */
#include "TokenStream.h"

#include <cstdio>
#include <stdexcept>

namespace orvane::test {

namespace {

class Bits {
public:
    void Put(std::uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            // Bits enter from the right, so the first one put ends up as the most significant bit
            // of the byte.
            current_ = static_cast<std::uint8_t>(current_ << 1 | ((value >> i) & 1));
            if (++filled_ == 8) {
                bytes_.push_back(current_);
                current_ = 0;
                filled_ = 0;
            }
        }
    }
    Bytes Take(bool pad)
    {
        // Moves the leftover bits to the top: with 2 bits filled, the shift is 6.
        if (pad && filled_ > 0) bytes_.push_back(static_cast<std::uint8_t>(current_ << (8 - filled_)));
        return bytes_;
    }

private:
    Bytes bytes_;
    std::uint8_t current_ = 0;
    int filled_ = 0;
};

class BitSource {
public:
    explicit BitSource(ByteView bytes) : bytes_(bytes) {}
    std::uint32_t Get(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++bit_) {
            const std::size_t index = bit_ / 8;
            // Past the end, zeros are returned, which stands in for end token bits dropped with an
            // incomplete last byte.
            const int bit = index < bytes_.size() ? (bytes_[index] >> (7 - bit_ % 8)) & 1 : 0;
            value = value << 1 | static_cast<std::uint32_t>(bit);
        }
        return value;
    }
    bool Exhausted() const { return bit_ >= 8 * bytes_.size(); }

private:
    ByteView bytes_;
    std::size_t bit_ = 0;
};

}  // namespace

std::string Describe(const Token& token)
{
    char text[64];
    if (token.literal) {
        std::snprintf(text, sizeof text, "literal %02x @%zu", token.byte, token.index);
    } else {
        std::snprintf(text, sizeof text, "match %u x%u @%zu", token.position, token.length, token.index);
    }
    return text;
}

Bytes WriteTokens(const std::vector<Token>& tokens, bool padEnd)
{
    Bits bits;
    for (const Token& token : tokens) {
        if (token.literal) {
            bits.Put(1, 1);
            bits.Put(token.byte, 8);
        } else {
            bits.Put(0, 1);
            bits.Put(token.position, 12);
            // Lengths 2 to 17 are stored as 0 to 15; Put keeps just the low 4 bits, so a length of
            // 18 would read back as 2.
            bits.Put(token.length - 2, 4);
        }
    }
    // The end token is a match with position 0 and length bits 0: 1 + 12 + 4 = 17 bits. A lone
    // literal 41 gives 26 bits, so a0 80 00 unpadded and one more 00 when padded.
    bits.Put(0, 17);
    return bits.Take(padEnd);
}

std::vector<Token> ListTokens(ByteView stream)
{
    std::vector<Token> tokens;
    BitSource source(stream);
    std::size_t index = 0;
    while (!source.Exhausted()) {
        Token token;
        token.index = index;
        if (source.Get(1) == 1) {
            token = Token::Literal(static_cast<std::uint8_t>(source.Get(8)));
        } else {
            const std::uint32_t position = source.Get(12);
            // Position 0 is reserved for the end, so a match at that position can't be listed.
            if (position == 0) return tokens;
            token = Token::Copy(position, source.Get(4) + 2);
        }
        // Set after the factories, which return tokens with index 0.
        token.index = index;
        // Literals carry length 1, so both kinds advance the script index correctly.
        index += token.length;
        tokens.push_back(token);
    }
    throw std::runtime_error("stream without end token");
}

std::string Hex(ByteView bytes)
{
    std::string text;
    char pair[4];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

}  // namespace orvane::test
