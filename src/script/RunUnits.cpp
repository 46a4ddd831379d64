/*
 * Tests even offsets only, so 0xFF passes as a second byte; empty text is valid.
 */
#include "script/RunUnits.h"

namespace orvane {

bool IsWholeUnitText(ByteView text)
{
    if (text.size() % 2 != 0) return false;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        if (text[at] == 0xFF) return false;
    }
    return true;
}

}  // namespace orvane
