#pragma once

// What the walk reports about a demo script, and the check that a script
// walks exactly as its builder laid it out.

#include "DemoGame.h"

#include "base/Bytes.h"
#include "script/Walk.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane::demo::test {

struct TextRunSeen {
    std::uint32_t address = 0;
    ByteView text;  // the run text, without its 0xFF
};

struct LinkSeen {
    std::uint32_t address = 0;
    std::uint8_t opcode = 0;
    std::string name;
};

// Everything the common walk tells about a script.
struct WalkRecord : WalkVisitor {
    explicit WalkRecord(ByteView script) : script(script) {}

    bool OnTextRun(std::uint32_t address, std::uint32_t textBegin, std::uint32_t terminator)
    {
        runs.push_back({address, script.subspan(textBegin, terminator - textBegin)});
        return true;
    }
    void OnLink(std::uint32_t address, std::uint8_t opcode, std::uint32_t nameBegin, std::uint32_t terminator)
    {
        links.push_back({address, opcode,
                         nameBegin <= terminator ? ToString(script.subspan(nameBegin, terminator - nameBegin)) : ""});
    }
    void OnAddressField(std::uint32_t position)
    {
        if (std::exchange(fieldOfLabel, false)) return;
        jumpFields.push_back(position);
    }
    void OnLabel(std::uint32_t address, std::uint32_t tableAddress)
    {
        labels.emplace_back(address, tableAddress);
        fieldOfLabel = true;
    }
    void OnAddressTable(std::uint32_t address, std::uint8_t count) { tables.emplace_back(address, count); }
    bool OnUndefinedOpcode(std::uint32_t address, std::uint8_t)
    {
        undefined.push_back(address);
        return true;
    }
    void OnUnterminated(std::uint32_t address) { unterminated.push_back(address); }

    ByteView script;
    std::vector<TextRunSeen> runs;
    std::vector<LinkSeen> links;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> labels;  // 0x13 address, table address
    std::vector<std::pair<std::uint32_t, std::uint8_t>> tables;   // address, entry count
    std::vector<std::uint32_t> jumpFields;                        // address fields other than those of 0x13
    std::vector<std::uint32_t> undefined;
    std::vector<std::uint32_t> unterminated;
    bool fieldOfLabel = false;
};

WalkRecord WalkScript(ByteView script);

// The address stored in the 4-byte field at `position`.
std::uint32_t AddressAt(ByteView script, std::uint32_t position);

// Adds a test failure for every way in which `script` fails to walk as built:
// undefined or unterminated instructions, 0x13 instructions and tables that
// do not match, instructions whose walk does not end where the builder ended
// them, address fields that name no instruction, limits of the tools broken.
void ExpectWalksAsBuilt(const AnnotatedScript& script);

// The demo game, generated once for all tests of the binary.
const std::vector<AnnotatedScript>& Game();

}  // namespace orvane::demo::test
