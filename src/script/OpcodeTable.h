#pragma once

#include <array>
#include <cstdint>

namespace orvane {

// How the walk finds the end of an instruction: the operand count is the
// number of fixed bytes after the opcode byte; the terminator kind says what
// follows them: 0 nothing, 1 bytes through the next 0xFF, 2 bytes through the
// next pair 0xFF 0xFF. Operand count 9 marks an opcode the format does not
// define; the walk passes over 9 bytes and the checker reports it.
struct OpcodeRow {
    std::uint8_t operandCount = 9;
    std::uint8_t terminatorKind = 0;
};

inline constexpr std::uint8_t kUndefinedOperandCount = 9;

using OpcodeTable = std::array<OpcodeRow, 256>;

const OpcodeTable& GetOpcodeTable();

inline bool IsDefinedOpcode(std::uint8_t opcode)
{
    return GetOpcodeTable()[opcode].operandCount != kUndefinedOperandCount;
}

}  // namespace orvane
