#pragma once

#include "base/Bytes.h"
#include "script/RunUnits.h"

namespace orvane {

// Rules for run text as the editors build it. Run text is a sequence of
// 2-byte text units, and a 0xFF as the first byte of a unit ends the run; in
// Windows-1251 that byte is the letter "я", so an editor must never let it
// stand first in a unit.

// The lead-byte rule: scanning from the first byte, every 0xFF that would be
// the first byte of a unit (offsets 0, 2, 4, ...) gets one blank inserted in
// front of it, which moves it to the second place; the scan goes on behind it.
Bytes ApplyLeadByteRule(ByteView text);

// The new phrase an editor builds: the speaker tag it keeps, then the text
// typed, with the lead-byte rule applied to the whole.
Bytes ComposePhrase(ByteView namePrefix, ByteView editText);

// Appends one blank when the text has an odd number of bytes, so that it fills
// whole units.
void PadToWholeUnits(Bytes& text);

// The editors' preview of the byte pairs: every byte of `text`, with a blank
// after each second byte.
Bytes BytePairPreview(ByteView text);

// True when the run text holds a byte that a text line of the change log
// cannot carry: CR and LF end a line, 0x1A ends the log.
bool HoldsLineBreakOrEndOfText(ByteView text);

}  // namespace orvane
