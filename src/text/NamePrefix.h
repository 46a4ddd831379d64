#pragma once

#include "base/Bytes.h"

namespace orvane {

// The speaker tag at the start of a phrase. Two forms are recognised:
//  - a phrase that begins with "[": the tag runs through the byte that
//    follows the first ":" (to the phrase's end when the ":" is its last
//    byte); without a ":" there is no tag;
//  - a phrase that begins with the Shift-JIS full-width "[" (0x81 0x6D): the
//    tag runs through the first full-width colon (0x81 0x46), which is
//    searched at every byte position, so it may straddle two units.
// Anything else has no tag. An empty result means "no name prefix".
Bytes FindNamePrefix(ByteView phrase);

// The same rule without a copy: the tag's length in bytes, 0 for none.
std::size_t NamePrefixLength(ByteView phrase);

// The name inside a tag as the name editor shows it: the tag without its
// first 2 and its last 4 bytes ("[ " and "] : " in the tool's own form).
Bytes NameOfPrefix(ByteView prefix);

// The tag the name editor writes for a name: "[ " + name + "] : ", with a
// blank before the "]" when the name has an odd number of bytes, so that the
// tag always fills whole units. The lead-byte rule is applied to the name.
Bytes BuildNamePrefix(ByteView name);

}  // namespace orvane
