#pragma once

#include "base/Bytes.h"

namespace orvane {

enum class ScriptHealth { Sound, Damaged };

// Walks the script and judges its structure. It is damaged when the walk
// meets an opcode the format does not define where it expects an
// instruction, when the number of 0x13 instructions and the number of
// address tables reached differ at the end, or when a terminator search runs
// to the end of the script (an instruction cut off before its 0xFF or
// 0xFF 0xFF). Bytes the walk passes over as text, names, operands or table
// entries are never judged, and an instruction or table that merely reaches
// past the script's end is not damage by itself.
ScriptHealth CheckScript(ByteView script);

}  // namespace orvane
