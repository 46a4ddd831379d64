#pragma once

#include "app/AppState.h"
#include "app/Bytes.h"

#include <cstdint>
#include <string>

namespace orvane {

// "[" + the address in 8 lowercase hex digits + "]" + two blanks; the run's
// text follows unchanged, so the phrase text is a list line from its 13th
// byte on.
inline constexpr std::size_t kListLinePrefixLength = 12;
std::string ListLinePrefix(std::uint32_t address);

// One walk over the script: every text run appends one line and one entry
// (the run's opcode address and its text length) to `list`. The list is not
// emptied first; whoever starts a new listing empties it.
void AppendPhrases(ByteView script, PhraseList& list);

// "<count> phrases", as the count label shows it.
std::string CountLabelText(std::size_t count);

}  // namespace orvane
