/*
 * Cuts a byte text into lines and turns written numbers into 32-bit integers. TextLineReader owns
 * the bytes and a position that only moves forward; ReadLine and ReadIntegerLine share it, so they
 * must be called in the order in which the text is laid out. ParseInteger keeps no state and can
 * be used by itself.
 */
#include "base/TextLines.h"

#include <algorithm>

namespace orvane {

namespace {
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kEndOfText = 0x1A;

bool IsBlank(std::uint8_t byte)
{
    return byte == ' ' || byte == '\t';
}

int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A letter in a decimal number fails here: 'a' is 10, which is not below base 10.
    return value < base ? value : -1;
}
}  // namespace

TextLineReader::TextLineReader(Bytes text, LineEnds ends) : text_(std::move(text)), ends_(ends)
{
    // Without a 0x1A, find returns the end of the data, so end_ becomes the full size.
    end_ = static_cast<std::size_t>(std::find(text_.begin(), text_.end(), kEndOfText) - text_.begin());
}

bool TextLineReader::AtEnd() const
{
    return pos_ >= end_;
}

bool TextLineReader::EndsLine(std::uint8_t byte) const
{
    return byte == kCr || (byte == kLf && ends_ == LineEnds::CrOrLf);
}

void TextLineReader::SkipLineEnd()
{
    // CR LF goes as one line end in both modes; otherwise the LF would start the next line or add
    // an empty one.
    if (pos_ < end_ && text_[pos_] == kCr) {
        ++pos_;
        if (pos_ < end_ && text_[pos_] == kLf) ++pos_;
    } else if (pos_ < end_ && text_[pos_] == kLf && ends_ == LineEnds::CrOrLf) {
        ++pos_;
    }
}

std::string TextLineReader::ReadLine()
{
    const std::size_t begin = pos_;
    while (pos_ < end_ && !EndsLine(text_[pos_])) ++pos_;
    std::string line(reinterpret_cast<const char*>(text_.data() + begin), pos_ - begin);
    SkipLineEnd();
    return line;
}

// CR and LF are skipped like blanks in either mode, so the number may stand several lines further
// on. From " 12 abc\r\n" the token is "12", and the position ends behind the LF.
std::optional<std::int32_t> TextLineReader::ReadIntegerLine()
{
    while (pos_ < end_ && (IsBlank(text_[pos_]) || text_[pos_] == kCr || text_[pos_] == kLf)) ++pos_;
    const std::size_t begin = pos_;
    while (pos_ < end_ && !IsBlank(text_[pos_]) && text_[pos_] != kCr && text_[pos_] != kLf) ++pos_;
    const std::string token(reinterpret_cast<const char*>(text_.data() + begin), pos_ - begin);
    ReadLine();  // the rest of the number's line
    if (token.empty()) return std::nullopt;
    return ParseInteger(token);
}

std::optional<std::int32_t> ParseInteger(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && IsBlank(static_cast<std::uint8_t>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int base = 10;
    if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    } else if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    // A sign or a hexadecimal prefix with no digit after it is not a number.
    if (at >= text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], base);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        // Stopping here keeps the 64-bit value from overflowing, however many digits follow.
        if (value > std::int64_t{1} << 32) return std::nullopt;
    }
    // The sign is applied before the wrap: "$FFFFFFFF" becomes 4294967295 - 4294967296 = -1, while
    // "-$FFFFFFFF" stays far below INT32_MIN and is refused.
    if (negative) value = -value;
    // Hexadecimal numbers may be written up to 0xFFFFFFFF and wrap to negative.
    if (base == 16 && value > INT32_MAX && value <= UINT32_MAX) value -= std::int64_t{1} << 32;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string NotAnIntegerMessage(const std::string& text)
{
    return "'" + text + "' is not a valid integer value";
}

}  // namespace orvane
