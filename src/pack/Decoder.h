#pragma once

#include "base/Bytes.h"

#include <cstddef>

namespace orvane {

// Decodes a compressed script into `output` (replacing its content).
//
// Decoding always ends: at the end token, or, in a stream without one, with
// the token during which the last input byte was taken (bits past the end
// read as 0). A stream of 0 or 1 byte decodes to nothing. Ring positions not
// written yet read as 0. Returns false when the decoded script would pass
// `limit` bytes; `output` then holds the tokens decoded before the one that
// did not fit, and is no whole script.
bool Decode(ByteView packed, Bytes& output, std::size_t limit = kBufferCapacity);

// The same decoder written token by token, without the wide reads and copies
// that make Decode fast: the reference Decode must equal on every input.
bool DecodeReference(ByteView packed, Bytes& output, std::size_t limit = kBufferCapacity);

}  // namespace orvane
