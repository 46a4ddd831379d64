#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// Many text runs of one script replaced in one pass, with the same result,
// byte for byte, as ReplacePhrase (Rewrite.h) applied to each of them in
// turn, in script order, each at its run's position at that moment.
//
// One change at a time costs a relocation walk and a move of the tail per
// change; an import of thousands of phrases would walk the script thousands
// of times. Here the address fields are found by one walk of the unchanged
// script, each field's value is carried through the changes in order (a
// value strictly greater than a change's position at that moment moves by
// its size change, modulo 2^32, exactly as the relocation walk moves it),
// and the script is put together once from its unchanged pieces and the new
// texts.
//
// A change that, applied in turn, would grow the script past
// kBufferCapacity is left out, and the changes behind it go on, as the
// phrase editor refuses that one change and lets the next through.
struct RunReplacement {
    std::uint32_t position = 0;   // the run's 0x00 opcode byte in the unchanged script
    std::uint32_t oldLength = 0;  // the run's text length, terminator not counted
    Bytes text;                   // the new text: whole units, no 0xFF first in a unit
};

struct ReplaceManyResult {
    Bytes script;
    std::vector<std::size_t> refused;  // indexes of the replacements left out (too large)
};

// `replacements` are in script order, one per run, each run inside the
// script (a run outside it raises ScriptChangeRefused, nothing changed).
ReplaceManyResult ReplaceRuns(ByteView script, std::span<const RunReplacement> replacements);

}  // namespace orvane
