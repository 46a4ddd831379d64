/*
 * Hands all its arguments unchanged to ReplaceEverywhere and returns the number that gives.
 */
#include "edit/FastReplace.h"

namespace orvane {

std::size_t ReplaceEverywhereFast(Bytes& script, ByteView match, ByteView newText, std::uint32_t delta, bool grow,
                                  MatchKind kind)
{
    return ReplaceEverywhere(script, match, newText, delta, grow, kind);
}

}  // namespace orvane
