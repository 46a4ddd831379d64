#pragma once

#include "app/Bytes.h"
#include "script/Rewrite.h"

#include <cstdint>

namespace orvane {

// ReplaceEverywhere with the same result, byte for byte, and the same
// refusals, in one walk and one copy of the script instead of a search and a
// relocation walk per replaced run.
std::size_t ReplaceEverywhereFast(Bytes& script, ByteView match, ByteView newText, std::uint32_t delta, bool grow,
                                  MatchKind kind);

}  // namespace orvane
