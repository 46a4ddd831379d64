#pragma once

#include "base/Bytes.h"

#include <string>
#include <vector>

namespace orvane {

// Leading, trailing and doubled blanks in a translated text as its page reads
// it, found on the stored units, since the readable text shows blanks the
// page does not:
//  - a blank that is the second byte of a letter-led unit is written as two
//    zero bytes, so it is layout, not a blank;
//  - the blank of a unit 0x20 0xFF is the one the lead-byte rule put before
//    a "я" that would have led its unit: layout too;
//  - a blank as the very last byte of the text, second in its unit, is taken
//    for the editor's even-length pad.
// On the page a Cyrillic letter is a full-width character, so blanks are
// measured in half widths: a half-width blank (0x20) is one, a full-width
// blank (0x81 0x40) two. A gap of one letter's width (two half-width blanks,
// as a unit 0x20 0x20 between two words gives) is a single gap; a wider one
// is doubled.
std::vector<std::string> BlankProblems(ByteView tag, ByteView text);

}  // namespace orvane
