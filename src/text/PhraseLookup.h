#pragma once

#include "base/Bytes.h"
#include "script/PhraseList.h"
#include "script/Rewrite.h"

#include <cstdint>
#include <optional>

namespace orvane {

// Where the editors and the update dialog find the phrase they work on.

// The n-th text run of the script in walk order, counted from 1 (the phrase
// list's line n): its address and run text. Nothing when n is 0, negative or
// past the last run.
std::optional<FoundPhrase> FindPhraseByNumber(ByteView script, std::int32_t number);

// True when the script holds, at `address`, a text run whose text is `text`
// (the 0x00 opcode, the text, the 0xFF terminator).
bool HoldsRunAt(ByteView script, std::uint32_t address, ByteView text);

// The phrase of line `index` of the phrase list: the line from its 13th byte
// on, phrase length bytes long (the list entry's address tag cut off).
Bytes PhraseOfListLine(const PhraseList& list, std::size_t index);

}  // namespace orvane
