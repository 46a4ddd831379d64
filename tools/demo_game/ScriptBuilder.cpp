/*
 * Assembles the bytes of a script one instruction at a time, leaving four zero bytes wherever an
 * address belongs. An emitter checks its operands before it writes, then records where the
 * instruction starts and appends its bytes; a broken rule throws std::logic_error. Address fields
 * wait on a fixup list until finishing resolves them, so a target may be bound after the
 * instruction that names it. The lists of starts, runs, tables and originals grow in byte order,
 * and the binary searches depend on that. Save and Restore roll back a trial stretch by cutting
 * these lists to earlier sizes, and finishing hands over the bytes and empties the builder.
 */
#include "ScriptBuilder.h"

#include "script/OpcodeTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvane::demo {

namespace {

// One of these closes a text run, a name or a one-byte-terminated operand; two in a row close the
// operands that end with a pair.
constexpr std::uint8_t kEnd = 0xFF;

void Require(bool condition, const char* what)
{
    if (!condition) throw std::logic_error(std::string("ScriptBuilder: ") + what);
}

bool HoldsEndByte(ByteView bytes)
{
    return std::find(bytes.begin(), bytes.end(), kEnd) != bytes.end();
}

// True when `fields` is a whole number of 0x0C / 0x10 operand fields, at
// least one, none of them opening with 0xFF (the walk would take that byte
// for the end of the list).
bool IsOperandFieldList(ByteView fields)
{
    std::size_t at = 0;
    while (at < fields.size()) {
        if (fields[at] == kEnd) return false;
        // A byte of 0xF1 or more opens a three-byte field, and a lower one stands alone. A field
        // cut short carries `at` past the end: for 05 F2 01 it goes 0, 1, 4 against a size of 3,
        // so the list is refused.
        at += fields[at] >= 0xF1 ? 3 : 1;
    }
    return at == fields.size() && !fields.empty();
}

// The pair search of terminator kind 2 may begin on the byte before the
// operand (the last fixed byte, or the opcode). The instruction is well
// formed when the first 0xFF 0xFF pair of that byte, the body and the
// closing pair is the closing pair.
bool FirstPairClosesBody(std::uint8_t before, ByteView body)
{
    Bytes sequence;
    sequence.reserve(body.size() + 3);
    sequence.push_back(before);
    sequence.insert(sequence.end(), body.begin(), body.end());
    sequence.push_back(kEnd);
    sequence.push_back(kEnd);
    // With 0x12 before an empty body the sequence is 12 FF FF and the first pair is the last one,
    // so it passes. A body ending in 0xFF gives 12 FF FF FF, where the pair is found one byte
    // early and the operand is refused.
    for (std::size_t q = 1; q < sequence.size(); ++q) {
        if (sequence[q - 1] == kEnd && sequence[q] == kEnd) return q == sequence.size() - 1;
    }
    return false;
}

ByteView NameBytes(std::string_view name)
{
    return AsBytes(name);
}

}  // namespace

Label ScriptBuilder::NewLabel()
{
    // The label's id is its index here, and -1 marks it as not yet bound.
    labelPositions_.push_back(-1);
    return Label{static_cast<std::uint32_t>(labelPositions_.size() - 1)};
}

void ScriptBuilder::Bind(Label label)
{
    Require(label.id < labelPositions_.size(), "unknown label");
    Require(labelPositions_[label.id] < 0, "label bound twice");
    // The label takes the position of the next byte to be written. Whether an instruction or table
    // really begins there is checked only when an address is resolved.
    labelPositions_[label.id] = static_cast<std::int64_t>(bytes_.size());
    // Kept so that Restore can find and unbind labels bound after a checkpoint.
    bindings_.push_back(label.id);
}

void ScriptBuilder::BeginInstruction(std::uint8_t opcode)
{
    starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    // Opcode 0x00 is a text run. Runs are listed separately as well, for targets given as a run
    // near the instruction.
    if (opcode == 0x00) runStarts_.push_back(starts_.back());
    bytes_.push_back(opcode);
}

void ScriptBuilder::Append(ByteView bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

// `holder` is the start of the instruction the field belongs to, or the table's own address for a
// table entry. Resolve needs it to count nearby runs and to check who may name a table.
void ScriptBuilder::AddressField(const Target& target, std::uint32_t holder)
{
    fixups_.push_back({static_cast<std::uint32_t>(bytes_.size()), holder, target});
    bytes_.insert(bytes_.end(), 4, 0);
}

void ScriptBuilder::RequireRunText(ByteView text)
{
    Require(text.size() % 2 == 0, "run text must be whole 2-byte units");
    // Only first bytes matter: 41 FF is accepted and FF 41 is refused. Empty text passes.
    for (std::size_t unit = 0; unit < text.size(); unit += 2) {
        Require(text[unit] != kEnd, "a unit's first byte is 0xFF");
    }
}

void ScriptBuilder::TextRun(ByteView text)
{
    RequireRunText(text);
    BeginInstruction(0x00);
    Append(text);
    bytes_.push_back(kEnd);
}

void ScriptBuilder::TranslatedTextRun(ByteView text, ByteView original)
{
    // The original is checked before anything is written, because OriginalScript later puts it
    // into the same place as the text.
    RequireRunText(original);
    TextRun(text);
    const auto textSize = static_cast<std::uint32_t>(text.size());
    // TextRun has just added this run, so the last run start is the one the original belongs to.
    originals_.push_back({runStarts_.back(), textSize, Bytes(original.begin(), original.end())});
}

void ScriptBuilder::Jump(const Target& target)
{
    BeginInstruction(0x01);
    AddressField(target, starts_.back());
}

void ScriptBuilder::ScriptLink(std::uint8_t opcode, std::uint8_t mode, std::string_view name, std::uint8_t tail)
{
    Require(opcode == 0x03 || opcode == 0x04, "a script link is 0x03 or 0x04");
    Require(mode != kEnd, "link mode byte 0xFF");
    // A name has at least four bytes, and a 0xFF within it would end it early.
    Require(name.size() > 3 && !HoldsEndByte(NameBytes(name)), "link name");
    BeginInstruction(opcode);
    bytes_.push_back(mode);
    Append(NameBytes(name));
    bytes_.push_back(kEnd);
    bytes_.push_back(tail);
}

void ScriptBuilder::Picture(std::uint8_t layer, std::string_view name)
{
    // With no 0xFF in the layer or the name, the first pair after the opcode is the closing one.
    Require(layer != kEnd, "picture layer byte 0xFF");
    Require(name.size() > 3 && !HoldsEndByte(NameBytes(name)), "picture name");
    BeginInstruction(0x23);
    bytes_.push_back(layer);
    Append(NameBytes(name));
    bytes_.push_back(kEnd);
    bytes_.push_back(kEnd);
}

void ScriptBuilder::UpToPair(std::uint8_t opcode, ByteView fixed, ByteView body)
{
    const OpcodeRow row = GetOpcodeTable()[opcode];
    // A first body byte other than 0xFF is what tells this form from the two-byte one that
    // SingleEndWait writes.
    if (opcode == 0x2B) {
        Require(fixed.empty() && !body.empty() && body.front() != kEnd, "long form of 0x2B");
    } else {
        Require(row.terminatorKind == 2 && opcode != 0x23, "opcode does not end with 0xFF 0xFF");
        Require(fixed.size() == row.operandCount, "fixed operand count");
    }
    Require(FirstPairClosesBody(fixed.empty() ? opcode : fixed.back(), body), "0xFF 0xFF inside the operand");
    BeginInstruction(opcode);
    Append(fixed);
    Append(body);
    bytes_.push_back(kEnd);
    bytes_.push_back(kEnd);
}

// The second fixed byte is itself 0xFF and serves as the first half of the closing pair, so the
// instruction is four bytes long. UpToPair would refuse this shape, as it writes a whole pair
// behind the fixed bytes.
void ScriptBuilder::PairClosedByFixedByte(std::uint8_t opcode, std::uint8_t first)
{
    const OpcodeRow row = GetOpcodeTable()[opcode];
    Require(row.operandCount == 2 && row.terminatorKind == 2, "opcode without two fixed bytes");
    BeginInstruction(opcode);
    bytes_.push_back(first);
    bytes_.push_back(kEnd);
    bytes_.push_back(kEnd);
}

void ScriptBuilder::UpToByte(std::uint8_t opcode, ByteView body)
{
    const OpcodeRow row = GetOpcodeTable()[opcode];
    // 0x11 and 0x13 carry an address behind their 0xFF, so they have emitters of their own.
    Require(row.terminatorKind == 1 && opcode != 0x11 && opcode != 0x13, "opcode does not end with 0xFF");
    Require(!HoldsEndByte(body), "0xFF inside the operand");
    BeginInstruction(opcode);
    Append(body);
    bytes_.push_back(kEnd);
}

void ScriptBuilder::FlagOperation(std::uint8_t fixed, ByteView field, ByteView rest)
{
    Require(!field.empty(), "0x07 needs its operand field");
    // Here three-byte fields begin at 0xF0, while the lists of 0x0C and 0x10 begin them at 0xF1.
    // The emptiness check above must come first, since this one reads the front byte.
    Require(field.size() == (field.front() >= 0xF0 ? 3u : 1u), "0x07 field length");
    Require(!HoldsEndByte(rest), "0xFF inside the operand");
    BeginInstruction(0x07);
    bytes_.push_back(fixed);
    Append(field);
    Append(rest);
    bytes_.push_back(kEnd);
}

void ScriptBuilder::FieldList(std::uint8_t first, std::uint8_t second, ByteView fields)
{
    Require(IsOperandFieldList(fields), "0x0C operand fields");
    BeginInstruction(0x0C);
    bytes_.push_back(first);
    bytes_.push_back(second);
    Append(fields);
    bytes_.push_back(kEnd);
    bytes_.push_back(kEnd);
}

void ScriptBuilder::FieldJump(ByteView fields, const Target& target)
{
    Require(IsOperandFieldList(fields), "0x10 operand fields");
    BeginInstruction(0x10);
    Append(fields);
    bytes_.push_back(kEnd);
    AddressField(target, starts_.back());
}

void ScriptBuilder::ConditionalJump(ByteView condition, const Target& target)
{
    Require(!HoldsEndByte(condition), "0xFF inside the condition");
    BeginInstruction(0x11);
    Append(condition);
    bytes_.push_back(kEnd);
    AddressField(target, starts_.back());
}

// The label must be bound by a later call to Table; Resolve refuses a table that lies before this
// instruction.
void ScriptBuilder::TableReference(ByteView operands, Label table)
{
    Require(!HoldsEndByte(operands), "0xFF inside the operands");
    BeginInstruction(0x13);
    Append(operands);
    bytes_.push_back(kEnd);
    AddressField(table, starts_.back());
}

void ScriptBuilder::Table(Label table, std::span<const TableEntry> entries)
{
    // The count is stored in one byte. Each entry adds two four-byte addresses, so three entries
    // make a table of 1 + 3 * 8 = 25 bytes.
    Require(entries.size() <= 255, "an address table holds at most 255 entries");
    Bind(table);
    const auto address = static_cast<std::uint32_t>(bytes_.size());
    // A table goes into this list and not among the instruction starts, which lets Resolve tell
    // the two kinds of target apart.
    tables_.push_back(address);
    bytes_.push_back(static_cast<std::uint8_t>(entries.size()));
    for (const TableEntry& entry : entries) {
        AddressField(entry.first, address);
        AddressField(entry.second, address);
    }
}

void ScriptBuilder::OneByte(std::uint8_t opcode)
{
    const OpcodeRow row = GetOpcodeTable()[opcode];
    Require(row.operandCount == 0 && row.terminatorKind == 0 && (opcode == 0x22 || opcode > 0x2B),
            "opcode is not a one-byte instruction");
    BeginInstruction(opcode);
}

void ScriptBuilder::SingleEndWait()
{
    BeginInstruction(0x2B);
    bytes_.push_back(kEnd);
}

void ScriptBuilder::AppendOperandField(Bytes& fields, std::uint8_t first, std::uint8_t second, std::uint8_t third)
{
    Require(first != kEnd, "an operand field never opens with 0xFF");
    fields.push_back(first);
    // Below 0xF1 the field is one byte, and `second` and `third` are ignored.
    if (first >= 0xF1) {
        fields.push_back(second);
        fields.push_back(third);
    }
}

// Holds sizes only, so it is cheap to take. It stays usable while the builder has not been
// restored to an earlier point or finished; after that, Restore would lengthen the lists instead
// of cutting them.
ScriptBuilder::Checkpoint ScriptBuilder::Save() const
{
    return {bytes_.size(),  starts_.size(),         runStarts_.size(), fixups_.size(),
            tables_.size(), labelPositions_.size(), bindings_.size(),  originals_.size()};
}

void ScriptBuilder::Restore(const Checkpoint& checkpoint)
{
    bytes_.resize(checkpoint.bytes);
    starts_.resize(checkpoint.starts);
    runStarts_.resize(checkpoint.runs);
    fixups_.resize(checkpoint.fixups);
    tables_.resize(checkpoint.tables);
    // A label made before the checkpoint but bound after it becomes unbound again and can be bound
    // anew; newer labels vanish with the resize below. With 2 labels at the checkpoint and later
    // bindings of 1 and 3, label 1 returns to -1 and 3 is dropped. This must run before either
    // list is cut.
    for (std::size_t i = checkpoint.bindings; i < bindings_.size(); ++i) {
        if (bindings_[i] < checkpoint.labels) labelPositions_[bindings_[i]] = -1;
    }
    bindings_.resize(checkpoint.bindings);
    labelPositions_.resize(checkpoint.labels);
    originals_.resize(checkpoint.originals);
}

// Counts runs from the holder: 1 is the first run after it, -1 the last before it, and 0 the
// holder itself if it is a run, else the next one. With runs at 0, 20 and 50 and a holder at 30,
// offset 1 gives 50 and -1 gives 20. Offsets beyond either end are clamped to the first or last
// run, and a script without runs gives its first instruction.
std::uint32_t ScriptBuilder::NearbyRunAddress(std::uint32_t holder, int offset) const
{
    if (runStarts_.empty()) return starts_.front();
    const auto count = static_cast<std::ptrdiff_t>(runStarts_.size());
    std::ptrdiff_t index = 0;
    if (offset > 0) {
        const auto after = std::upper_bound(runStarts_.begin(), runStarts_.end(), holder) - runStarts_.begin();
        index = after + offset - 1;
    } else {
        const auto before = std::lower_bound(runStarts_.begin(), runStarts_.end(), holder) - runStarts_.begin();
        index = before + offset;
    }
    return runStarts_[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, count - 1))];
}

std::uint32_t ScriptBuilder::Resolve(const Fixup& fixup) const
{
    if (const auto* nearby = std::get_if<NearbyRun>(&fixup.target)) {
        return NearbyRunAddress(fixup.instruction, nearby->offset);
    }
    const Label label = std::get<Label>(fixup.target);
    Require(label.id < labelPositions_.size() && labelPositions_[label.id] >= 0, "address of an unbound label");
    const auto position = static_cast<std::uint32_t>(labelPositions_[label.id]);
    const bool isStart = std::binary_search(starts_.begin(), starts_.end(), position);
    const bool isTable = std::binary_search(tables_.begin(), tables_.end(), position);
    // This also refuses a label bound at the very end of the script with nothing written behind
    // it.
    Require(isStart || isTable, "label bound where no instruction or table begins");
    if (isTable) {
        // The walk learns a table's address from its 0x13 instruction, so the
        // instruction must come first; table entries never name tables.
        Require(bytes_[fixup.instruction] == 0x13 && position > fixup.instruction &&
                    !std::binary_search(tables_.begin(), tables_.end(), fixup.instruction),
                "an address table named other than by an earlier 0x13");
    } else {
        // The byte at the holder may be a table's count rather than an opcode: a table of 19
        // entries starts with 0x13. The search among the tables keeps its entries from being taken
        // for a 0x13 instruction.
        Require(bytes_[fixup.instruction] != 0x13 ||
                    std::binary_search(tables_.begin(), tables_.end(), fixup.instruction),
                "0x13 names an instruction instead of a table");
    }
    return position;
}

void ScriptBuilder::ResolveAddresses()
{
    for (const Fixup& fixup : fixups_) {
        const std::uint32_t value = Resolve(fixup);
        for (int shift = 0; shift < 4; ++shift) {
            // Lowest byte first: address 0x1234 is stored as 34 12 00 00. The zero bytes already
            // hold the room, so nothing moves.
            bytes_[fixup.field + shift] = static_cast<std::uint8_t>(value >> (8 * shift));
        }
    }
}

// The finished script with the original text in every translated run. A
// position behind a run moves by the difference of the two texts' sizes, so
// each address field is moved, and so is the address it holds (always the
// start of an instruction or a table, never a place inside a run).
Bytes ScriptBuilder::OriginalScript() const
{
    std::vector<std::int64_t> shiftBehind;  // shiftBehind[i]: total shift behind originals_[i]
    std::int64_t shift = 0;
    for (const OriginalText& run : originals_) {
        shift += static_cast<std::int64_t>(run.text.size()) - static_cast<std::int64_t>(run.textSize);
        shiftBehind.push_back(shift);
    }
    // A run's own start does not count as behind it, because only what follows its text moves.
    // Take runs at 10 and 40 whose texts change from 4 to 8 bytes and from 6 to 2: position 10
    // stays, 40 becomes 44, and 60 stays 60 as the shifts cancel out.
    auto startsBefore = [](std::uint32_t at, const OriginalText& run) { return at <= run.runStart; };
    auto moved = [&](std::uint32_t position) {
        const auto behind = std::upper_bound(originals_.begin(), originals_.end(), position, startsBefore);
        if (behind == originals_.begin()) return position;
        return static_cast<std::uint32_t>(position + shiftBehind[behind - originals_.begin() - 1]);
    };

    Bytes original;
    original.reserve(bytes_.size());
    std::size_t copied = 0;
    for (const OriginalText& run : originals_) {
        // The opcode is copied with the stretch before the text, and the closing 0xFF with the
        // stretch after it.
        const std::size_t textStart = run.runStart + 1;
        original.insert(original.end(), bytes_.begin() + copied, bytes_.begin() + textStart);
        original.insert(original.end(), run.text.begin(), run.text.end());
        copied = textStart + run.textSize;
    }
    original.insert(original.end(), bytes_.begin() + copied, bytes_.end());

    // The addresses are read from the translated bytes, so ResolveAddresses must have run before
    // this.
    for (const Fixup& fixup : fixups_) {
        const std::uint32_t field = moved(fixup.field);
        std::uint32_t value = 0;
        for (int at = 3; at >= 0; --at) value = value << 8 | bytes_[fixup.field + at];
        value = moved(value);
        for (int at = 0; at < 4; ++at) original[field + at] = static_cast<std::uint8_t>(value >> (8 * at));
    }
    return original;
}

Bytes ScriptBuilder::Finish(ScriptLayout* layout)
{
    ResolveAddresses();
    // The layout is copied out before the builder is reset below. A null pointer means the caller
    // does not want it.
    if (layout) {
        layout->instructionStarts = starts_;
        layout->tableAddresses = tables_;
    }
    Bytes script = std::move(bytes_);
    *this = ScriptBuilder();
    return script;
}

ScriptBuilder::ScriptPair ScriptBuilder::FinishWithOriginal(ScriptLayout* layout)
{
    ResolveAddresses();
    // Must come before Finish, which empties the builder. Finish resolves the addresses again and
    // writes the same values, and the layout it fills describes the translated script, not the
    // original.
    Bytes original = OriginalScript();
    return {Finish(layout), std::move(original)};
}

}  // namespace orvane::demo
