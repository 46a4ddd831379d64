#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane::demo {

// Where the instructions and address tables of a built script begin, as the
// builder laid them out. Tests compare it with what the walk reports.
struct ScriptLayout {
    std::vector<std::uint32_t> instructionStarts;  // ascending; the first is 0
    std::vector<std::uint32_t> tableAddresses;     // ascending
};

// A place in the script that address fields may name before it is reached.
struct Label {
    std::uint32_t id = 0;
};

// The text run `offset` runs after (offset > 0) or before (offset < 0) the
// instruction that holds the address field; resolved when the script is
// finished, so a jump may name a run that is not written yet. When there are
// not enough runs on that side the farthest one is taken; a script without
// runs sends the jump to its first instruction.
struct NearbyRun {
    int offset = 1;
};

using Target = std::variant<Label, NearbyRun>;

// One entry of an address table: two script addresses.
struct TableEntry {
    Target first;
    Target second;
};

// Assembles one compiled script instruction by instruction, with one method
// per instruction layout. Address fields are written as placeholders and
// filled in by Finish, once every label is bound. Every method checks its
// operands against the layout (no terminator byte where the walk would stop
// early) and throws std::logic_error on a misuse, so a builder bug cannot
// turn into a script that walks differently from the way it was built.
class ScriptBuilder {
public:
    Label NewLabel();
    // The next instruction or address table starts at the label.
    void Bind(Label label);

    // 0x00: the units of `text` (even length, no 0xFF as a unit's first byte), then 0xFF.
    void TextRun(ByteView text);
    // A translated run: `text` as above, and `original`, the same kind of
    // units, in the untranslated script that FinishWithOriginal gives.
    void TranslatedTextRun(ByteView text, ByteView original);
    // 0x01: one address field.
    void Jump(const Target& target);
    // 0x03 "Goto" / 0x04 "Call": mode byte, the script's file name, 0xFF, tail byte.
    void ScriptLink(std::uint8_t opcode, std::uint8_t mode, std::string_view name, std::uint8_t tail);
    // 0x23: layer byte, the picture's file name, 0xFF 0xFF.
    void Picture(std::uint8_t layer, std::string_view name);
    // An opcode whose operand ends with 0xFF 0xFF (terminator kind 2, and the
    // long form of 0x2B): its fixed bytes, `body`, 0xFF 0xFF. `body` may hold
    // a lone 0xFF but never a pair, and never ends in 0xFF.
    void UpToPair(std::uint8_t opcode, ByteView fixed, ByteView body);
    // 0x05 / 0x0A whose second fixed byte is 0xFF: the next 0xFF closes the
    // pair, so the instruction is opcode, `first`, 0xFF, 0xFF.
    void PairClosedByFixedByte(std::uint8_t opcode, std::uint8_t first);
    // An opcode whose operand ends with the next 0xFF (terminator kind 1): `body`, 0xFF.
    void UpToByte(std::uint8_t opcode, ByteView body);
    // 0x07: fixed byte, one operand field (3 bytes when its first byte is
    // 0xF0 or above, else 1 byte below 0xF0), `rest` (no 0xFF), 0xFF.
    void FlagOperation(std::uint8_t fixed, ByteView field, ByteView rest);
    // 0x0C: two fixed bytes, operand fields (see AppendOperandField), 0xFF 0xFF.
    void FieldList(std::uint8_t first, std::uint8_t second, ByteView fields);
    // 0x10: operand fields, 0xFF, one address field.
    void FieldJump(ByteView fields, const Target& target);
    // 0x11: `condition` (no 0xFF), 0xFF, one address field.
    void ConditionalJump(ByteView condition, const Target& target);
    // 0x13: `operands` (no 0xFF), 0xFF, the address of an address table
    // placed later with Table.
    void TableReference(ByteView operands, Label table);
    // An address table: count byte, then two address fields per entry.
    void Table(Label table, std::span<const TableEntry> entries);
    // An opcode that is its whole instruction (0x22, 0xFF).
    void OneByte(std::uint8_t opcode);
    // 0x2B in its short form: the opcode and a single 0xFF.
    void SingleEndWait();

    // The operand fields of 0x0C and 0x10: a value below 0xF1 is a field of
    // its own (0xF0 included); from 0xF1 on it opens a 3-byte field whose two
    // other bytes may be anything. Appends one field to `fields`.
    static void AppendOperandField(Bytes& fields, std::uint8_t first, std::uint8_t second = 0, std::uint8_t third = 0);

    // Room for a script of about `bytes` bytes, so that it grows without copies.
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    std::size_t size() const { return bytes_.size(); }
    std::size_t textRunCount() const { return runStarts_.size(); }
    std::size_t tableCount() const { return tables_.size(); }

    // Everything written since a checkpoint can be taken back, labels and
    // their bindings included.
    struct Checkpoint {
        std::size_t bytes = 0, starts = 0, runs = 0, fixups = 0, tables = 0, labels = 0, bindings = 0, originals = 0;
    };
    Checkpoint Save() const;
    void Restore(const Checkpoint& checkpoint);

    // Fills every address field and hands out the script; `layout`, when
    // given, receives where its instructions and tables begin.
    Bytes Finish(ScriptLayout* layout = nullptr);

    // The script and its untranslated original: the same instructions in the
    // same order, every translated run holding its original text instead, and
    // every address field naming the same instruction or table in both.
    struct ScriptPair {
        Bytes script;
        Bytes original;
    };
    ScriptPair FinishWithOriginal(ScriptLayout* layout = nullptr);

private:
    struct Fixup {
        std::uint32_t field;        // position of the 4-byte field
        std::uint32_t instruction;  // start of the instruction or table that holds it
        Target target;
    };

    // The text a translated run had before translation.
    struct OriginalText {
        std::uint32_t runStart;  // where the run's 0x00 stands in the script
        std::uint32_t textSize;  // the size of its translated text
        Bytes text;
    };

    static void RequireRunText(ByteView text);
    void ResolveAddresses();
    Bytes OriginalScript() const;
    void BeginInstruction(std::uint8_t opcode);
    void Append(ByteView bytes);
    void AddressField(const Target& target, std::uint32_t holder);
    std::uint32_t Resolve(const Fixup& fixup) const;
    std::uint32_t NearbyRunAddress(std::uint32_t holder, int offset) const;

    Bytes bytes_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> runStarts_;
    std::vector<std::uint32_t> tables_;
    std::vector<Fixup> fixups_;
    std::vector<std::int64_t> labelPositions_;  // -1 while unbound
    std::vector<std::uint32_t> bindings_;       // label ids in the order they were bound
    std::vector<OriginalText> originals_;       // in script order
};

}  // namespace orvane::demo
