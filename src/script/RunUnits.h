#pragma once

#include "base/Bytes.h"

namespace orvane {

// Run text is a sequence of 2-byte text units, and a 0xFF as the first byte
// of a unit ends the run. (In Windows-1251 that byte is the letter "я", which
// is why the editors never let it stand first in a unit.)
// True when `text` is valid run text: whole units, no unit beginning with 0xFF.
bool IsWholeUnitText(ByteView text);

}  // namespace orvane
