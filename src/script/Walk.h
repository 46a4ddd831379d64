#pragma once

#include "base/Bytes.h"
#include "script/LabelTable.h"
#include "script/OpcodeTable.h"

#include <cstdint>
#include <cstring>

namespace orvane {

// The walk: the one stepping rule by which everything in the tool steps
// through a compiled script. A compiled script is a sequence of instructions
// (an opcode byte and its operands) with address tables standing between
// them as data; the opcode table and a few layouts of their own tell where
// each instruction ends. The walk never judges what it reads: any bytes give
// some sequence of events.
//
// A user of the walk derives from WalkVisitor and hides the events it acts
// on; the walk is a template, so the events cost nothing where they are not
// used. Positions are byte offsets into the script.
struct WalkVisitor {
    // The page writer reads a picture instruction by its own rule: the name
    // runs to the first 0xFF and the instruction ends two bytes after it. The
    // common walk ends it with the 0xFF 0xFF search of terminator kind 2.
    static constexpr bool kPictureRuleOfPages = false;

    // A text run at `address` whose units lie in [textBegin, terminator); the
    // byte at `terminator` is its 0xFF. Return false to end the walk.
    bool OnTextRun(std::uint32_t /*address*/, std::uint32_t /*textBegin*/, std::uint32_t /*terminator*/)
    {
        return true;
    }
    // A "Goto" (0x03) or "Call" (0x04) script link; the file name lies in
    // [nameBegin, terminator) (empty when terminator < nameBegin).
    void OnLink(std::uint32_t /*address*/, std::uint8_t /*opcode*/, std::uint32_t /*nameBegin*/,
                std::uint32_t /*terminator*/)
    {
    }
    // A picture instruction (0x23), reported only with kPictureRuleOfPages.
    void OnPicture(std::uint32_t /*address*/, std::uint32_t /*nameBegin*/, std::uint32_t /*terminator*/) {}
    // A 4-byte address field, reported only when all 4 bytes lie in the script.
    void OnAddressField(std::uint32_t /*position*/) {}
    // A 0x13 instruction whose address has just been entered in the label table.
    void OnLabel(std::uint32_t /*address*/, std::uint32_t /*tableAddress*/) {}
    // The walk arrived at an address table with `count` entries of 8 bytes.
    // Its 2 x count address fields follow as OnAddressField events.
    void OnAddressTable(std::uint32_t /*address*/, std::uint8_t /*count*/) {}
    // An opcode the format does not define. Return false to end the walk.
    bool OnUndefinedOpcode(std::uint32_t /*address*/, std::uint8_t /*opcode*/) { return true; }
    // The terminator search of the instruction at `address` reached the end of
    // the script; the walk ends here.
    void OnUnterminated(std::uint32_t /*address*/) {}
};

namespace walk_detail {

inline constexpr std::uint8_t kEnd = 0xFF;

// The first index >= from holding 0xFF, or `size` when there is none.
inline std::size_t FindTerminator(const std::uint8_t* data, std::size_t size, std::size_t from)
{
    if (from >= size) return size;
    const void* hit = std::memchr(data + from, kEnd, size - from);
    return hit ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data) : size;
}

// The smallest q >= from (q >= 1) with data[q - 1] and data[q] both 0xFF, or
// `size`. The pair may begin on the byte before `from`.
inline std::size_t FindTerminatorPair(const std::uint8_t* data, std::size_t size, std::size_t from)
{
    std::size_t q = from;
    while (q < size) {
        if (data[q] != kEnd) {
            q = FindTerminator(data, size, q + 1);
            continue;
        }
        if (data[q - 1] == kEnd) return q;
        ++q;
    }
    return size;
}

inline std::uint32_t ReadAddress(const std::uint8_t* data, std::size_t at)
{
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

// One operand field of 0x07, 0x0C and 0x10: 3 bytes when its first byte is at
// or above the threshold, else 1.
inline std::size_t FieldLength(std::uint8_t first, std::uint8_t threshold)
{
    return first >= threshold ? 3 : 1;
}

}  // namespace walk_detail

template <class Visitor>
void Walk(ByteView script, Visitor& visitor)
{
    using namespace walk_detail;
    const std::uint8_t* const data = script.data();
    const std::size_t size = script.size();
    const OpcodeTable& table = GetOpcodeTable();
    LabelTable labels(size);

    auto addressField = [&](std::size_t at) {
        if (at + 4 <= size) visitor.OnAddressField(static_cast<std::uint32_t>(at));
    };

    std::size_t pos = 0;
    while (pos < size) {
        const auto address = static_cast<std::uint32_t>(pos);
        const std::uint8_t opcode = data[pos++];

        // An address table: the byte read is its count N; N entries of two
        // address fields follow, and the walk passes over them as data.
        if (!labels.empty() && labels.Contains(address)) {
            visitor.OnAddressTable(address, opcode);
            for (std::size_t field = 0; field < 2u * opcode; ++field) addressField(pos + 4 * field);
            pos += 8u * opcode;
            continue;
        }

        const OpcodeRow row = table[opcode];
        if (row.operandCount == kUndefinedOperandCount && !visitor.OnUndefinedOpcode(address, opcode)) return;
        pos += row.operandCount;

        if (opcode == 0x23 && Visitor::kPictureRuleOfPages) {
            const std::size_t end = FindTerminator(data, size, address + 1);
            if (end == size) return visitor.OnUnterminated(address);
            visitor.OnPicture(address, address + 2, static_cast<std::uint32_t>(end));
            pos = end + 2;
            continue;
        }

        if (row.terminatorKind == 2) {
            const std::size_t q = FindTerminatorPair(data, size, pos);
            if (q == size) return visitor.OnUnterminated(address);
            pos = q + 1;
        } else if (row.terminatorKind == 1) {
            const std::size_t end = FindTerminator(data, size, pos - 1);
            if (end == size) return visitor.OnUnterminated(address);
            pos = end + 1;
        }
        if (opcode > 0x2B) continue;

        switch (opcode) {
        case 0x00: {  // text run: 2-byte units until a unit begins with 0xFF
            std::size_t at = pos;
            while (at < size && data[at] != kEnd) at += 2;
            if (at >= size) return visitor.OnUnterminated(address);
            const bool goOn =
                visitor.OnTextRun(address, static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(at));
            if (!goOn) return;
            pos = at + 1;
            break;
        }
        case 0x01:
        case 0x11:
            addressField(pos);
            pos += 4;
            break;
        case 0x03:
        case 0x04: {  // a byte, the file name, 0xFF, one more byte
            const std::size_t end = FindTerminator(data, size, pos);
            if (end == size) return visitor.OnUnterminated(address);
            visitor.OnLink(address, opcode, address + 2, static_cast<std::uint32_t>(end));
            pos = end + 2;
            break;
        }
        case 0x07: {  // one fixed byte, a field of 3 bytes from 0xF0 up, bytes through 0xFF
            if (pos < size && data[pos] >= 0xF0) pos += 3;
            const std::size_t end = FindTerminator(data, size, pos);
            if (end == size) return visitor.OnUnterminated(address);
            pos = end + 1;
            break;
        }
        case 0x0C:  // fields (3 bytes from 0xF1 up, else 1) until the next two bytes are 0xFF 0xFF
            for (;;) {
                if (pos >= size) return visitor.OnUnterminated(address);
                pos += FieldLength(data[pos], 0xF1);
                if (pos + 1 >= size) return visitor.OnUnterminated(address);
                if (data[pos] == kEnd && data[pos + 1] == kEnd) break;
            }
            pos += 2;
            break;
        case 0x10:  // fields until the next byte is 0xFF, that 0xFF, then an address field
            for (;;) {
                if (pos >= size) return visitor.OnUnterminated(address);
                pos += FieldLength(data[pos], 0xF1);
                if (pos >= size) return visitor.OnUnterminated(address);
                if (data[pos] == kEnd) break;
            }
            pos += 1;
            addressField(pos);
            pos += 4;
            break;
        case 0x13:  // the address of an address table, later in the script
            if (pos + 4 <= size) {
                labels.Add(ReadAddress(data, pos));
                visitor.OnLabel(address, ReadAddress(data, pos));
                visitor.OnAddressField(static_cast<std::uint32_t>(pos));
            }
            pos += 4;
            break;
        case 0x2B:
            if (pos < size && data[pos] == kEnd) {
                pos += 1;
            } else {
                const std::size_t q = FindTerminatorPair(data, size, pos);
                if (q == size) return visitor.OnUnterminated(address);
                pos = q + 1;
            }
            break;
        default: break;
        }
    }
}

}  // namespace orvane
