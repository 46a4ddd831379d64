#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

// Code page 932 (Shift-JIS with the Windows additions), the encoding a page
// is read in, as glibc's converter ("CP932") reads it. The tables are taken
// from the converter once, on first use, so that reading tens of thousands
// of runs costs a table look-up per character rather than a converter call.
//
// A byte is a character of its own (ASCII, half-width katakana) or the lead
// byte of two-byte codes; a few bytes are neither. Every character lies in
// the Basic Multilingual Plane.
class CodePage932 {
public:
    static constexpr char32_t kNoCharacter = 0xFFFF;

    // What the byte reads as alone; kNoCharacter for a lead byte and for a
    // byte that is no character.
    char32_t SingleByte(std::uint8_t byte) const { return single_[byte]; }

    // What the two-byte code reads as; kNoCharacter when it is none.
    char32_t DoubleByte(std::uint8_t lead, std::uint8_t trail) const
    {
        return lead < 0x80 ? kNoCharacter : double_[std::size_t{lead - 0x80u} * 256 + trail];
    }

    // True when some two-byte code begins with the byte.
    bool IsLeadByte(std::uint8_t byte) const { return lead_[byte]; }

    // The lowest code that reads as `character`: below 0x100 a one-byte code,
    // else lead byte * 256 + trail byte. Nothing when no code reads as it.
    std::optional<std::uint16_t> CodeOf(char32_t character) const;

    // Built from the converter; use GetCodePage932().
    CodePage932();

private:
    static constexpr std::uint16_t kNoCode = 0xFFFF;  // no code has the lead byte 0xFF

    std::array<char32_t, 256> single_{};
    std::array<bool, 256> lead_{};
    std::vector<char16_t> double_;       // lead bytes 0x80..0xFF by trail byte
    std::vector<std::uint16_t> codeOf_;  // by code point
};

// The tables, built on the first call (thread-safe).
const CodePage932& GetCodePage932();

}  // namespace orvane
