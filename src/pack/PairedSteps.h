#pragma once

#include "pack/Lzss.h"

#include <array>
#include <cstdint>

namespace orvane {

// The decoder's widest step: two units from one word of the stream, where a
// unit is up to three literals and a match, or four literals. A word loaded
// at a token holds 57 bits of the stream (the load begins at the token's
// byte). Which tokens they hold is decided by ten of its bits, the flags at
// offsets 0, 9, 18, 27, 36 and 45 and at 17, 26, 35 and 44 from the top,
// and a table gives, for each setting of those ten, how the step goes. The
// first unit always fits (at most 44 bits); the second takes the literals
// that fit and then its match if that fits, and may be empty.
//
// Looking the step up costs about as much as working out one unit, so two
// units go in about the time one went before: the next step's load waits
// only for this lookup, not for the tokens to be taken apart.
struct PairedStep {
    std::uint8_t literals1;     // literals of the first unit, 0 to 4
    std::uint8_t literalBits1;  // the bits they take
    std::uint8_t bits1;         // the bits of the whole first unit
    std::uint8_t keep1;         // 0xFF when the first unit ends in a match, else 0
    std::uint8_t literals2;     // the same for the second unit
    std::uint8_t literalBits2;
    std::uint8_t keep2;
    std::uint8_t bits;  // all the bits of the step
};

inline constexpr unsigned kPairedStepWordBits = 57;

// The bits at offsets 0, 9, 18, 27, 36 and 45 from the top of a word: the
// flags of six tokens in a row, were they all literals.
inline constexpr std::uint64_t kEveryNinthFlag = 0x8040201008040000;  // bits 63, 54, 45, 36, 27, 18

// The ten deciding flags of a word whose first bit is its top bit, as an
// index: bit 5 - i holds the flag at offset 9i (i from 0 to 5), bit 9 - k the
// flag at offset 17 + 9k (k from 0 to 3). Each group is spaced 9 bits apart;
// a multiplication by a sum of shifts 8 apart moves member i of a group i
// bits up from where the group's first member is moved to, which packs the
// group side by side at the top without the partial products meeting.
inline unsigned DecidingFlags(std::uint64_t word)
{
    constexpr std::uint64_t kEveryNinthFromSeventeen = 0x0000402010080000;  // bits 46, 37, 28, 19
    const std::uint64_t first = ((word & kEveryNinthFlag) * 0x0000010101010101) >> 58;
    const std::uint64_t second = (((word & kEveryNinthFromSeventeen) * 0x01010101) >> 43) & 0xF;
    return static_cast<unsigned>(first | second << 6);
}

namespace paired_steps_detail {

// The flag at `offset` from the top, as DecidingFlags placed it in `index`.
// A step needs no other; the compiler refuses a table that would.
constexpr bool FlagAt(unsigned index, unsigned offset)
{
    if (offset % kLiteralTokenBits == 0 && offset <= 45) return (index >> (5 - offset / kLiteralTokenBits)) & 1;
    if (offset >= 17 && (offset - 17) % kLiteralTokenBits == 0 && offset <= 44) {
        return (index >> (9 - (offset - 17) / kLiteralTokenBits)) & 1;
    }
    throw "a paired step looks at a flag it does not decide by";
}

constexpr PairedStep StepFor(unsigned index)
{
    PairedStep step{};
    unsigned literals = 0;
    while (literals < 4 && FlagAt(index, kLiteralTokenBits * literals)) ++literals;
    step.literals1 = static_cast<std::uint8_t>(literals);
    step.literalBits1 = static_cast<std::uint8_t>(kLiteralTokenBits * literals);
    step.keep1 = literals < 4 ? 0xFF : 0;
    const unsigned second = kLiteralTokenBits * literals + (literals < 4 ? kMatchTokenBits : 0);
    step.bits1 = static_cast<std::uint8_t>(second);

    literals = 0;
    bool match = false;
    while (literals < 4) {
        const unsigned offset = second + kLiteralTokenBits * literals;
        if (offset + kLiteralTokenBits > kPairedStepWordBits) break;
        if (!FlagAt(index, offset)) {
            match = offset + kMatchTokenBits <= kPairedStepWordBits;
            break;
        }
        ++literals;
    }
    step.literals2 = static_cast<std::uint8_t>(literals);
    step.literalBits2 = static_cast<std::uint8_t>(kLiteralTokenBits * literals);
    step.keep2 = match ? 0xFF : 0;
    step.bits = static_cast<std::uint8_t>(second + kLiteralTokenBits * literals + (match ? kMatchTokenBits : 0));
    return step;
}

constexpr std::array<PairedStep, 1024> MakePairedSteps()
{
    std::array<PairedStep, 1024> steps{};
    for (unsigned index = 0; index < steps.size(); ++index) steps[index] = StepFor(index);
    return steps;
}

}  // namespace paired_steps_detail

inline constexpr std::array<PairedStep, 1024> kPairedSteps = paired_steps_detail::MakePairedSteps();

}  // namespace orvane
