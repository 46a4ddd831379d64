#pragma once

#include "base/Bytes.h"

#include <cstddef>

namespace orvane {

// How a compiled script is coded into a compressed script.
enum class PackMode {
    // Every byte a literal token: no search, about one eighth larger.
    Fast,
    // At every byte a run check of the previous byte and of the previous two
    // bytes, then a scan of the ring for the oldest longest match.
    Small,
    // Small mode with the ring scan done as a plain comparison scan, the
    // reference the production search must equal byte for byte. Slow.
    SmallReference,
};

// Codes `script` into the token stream. The stream has no final flush: the
// last 1 to 7 bits of the end token are dropped. An empty script codes to the
// end token alone (00 00), which decodes to an empty script.
//
// The result may be longer than the 300,004-byte buffer when the script is
// longer than 266,669 bytes; the caller decides what to do with it.
Bytes Pack(ByteView script, PackMode mode);

// The length of the fast-mode stream of an n-byte script: floor((9n + 17) / 8).
constexpr std::size_t FastPackedSize(std::size_t n)
{
    return (9 * n + 17) / 8;
}

}  // namespace orvane
