#include "script/OpcodeTable.h"

namespace orvane {

namespace {

constexpr OpcodeTable BuildOpcodeTable()
{
    OpcodeTable table{};  // every row starts as the default: 9 bytes, kind 0
    auto set = [&table](int opcode, int count, int kind) {
        table[opcode] = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(kind)};
    };
    set(0x00, 0, 0);  // text run
    set(0x01, 0, 0);  // address field
    set(0x02, 0, 2);
    set(0x03, 0, 0);  // "Goto" script link
    set(0x04, 0, 0);  // "Call" script link
    set(0x05, 2, 2);
    set(0x06, 0, 2);
    set(0x07, 1, 0);  // operand field, threshold 0xF0
    set(0x0A, 2, 2);
    set(0x0B, 0, 2);
    set(0x0C, 2, 0);  // operand fields up to 0xFF 0xFF, threshold 0xF1
    set(0x0E, 0, 2);
    set(0x0F, 0, 2);
    set(0x10, 0, 0);  // operand fields up to 0xFF, then an address field
    set(0x11, 0, 1);  // address field after the terminator
    set(0x12, 0, 2);
    set(0x13, 0, 1);  // address field after the terminator: an address table
    set(0x14, 0, 2);
    set(0x15, 0, 2);
    set(0x16, 0, 2);
    set(0x20, 0, 2);
    set(0x21, 0, 2);
    set(0x22, 0, 0);
    set(0x23, 0, 2);  // picture
    set(0x24, 0, 2);
    set(0x25, 0, 2);
    set(0x27, 0, 2);
    set(0x29, 0, 2);
    set(0x2A, 0, 1);
    set(0x2B, 0, 0);  // a single 0xFF, or bytes through 0xFF 0xFF
    set(0x2C, 0, 2);
    for (int opcode = 0x2E; opcode <= 0x33; ++opcode) set(opcode, 0, 2);
    set(0x46, 0, 2);
    set(0x82, 0, 1);
    set(0x85, 0, 1);
    set(0x88, 0, 1);
    set(0xF3, 0, 1);
    set(0xF6, 0, 1);
    set(0xFF, 0, 0);
    return table;
}

constexpr OpcodeTable kOpcodeTable = BuildOpcodeTable();

}  // namespace

const OpcodeTable& GetOpcodeTable()
{
    return kOpcodeTable;
}

}  // namespace orvane
