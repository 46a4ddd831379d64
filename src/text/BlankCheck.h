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
// Fit lays text out so that the page reads it as typed: a word gap is one
// blank, half-width (0x20, beside ASCII) or full-width (0x81 0x40, between
// Russian words). So every blank the page shows counts as one, whatever its
// width: blanks before the first character are leading, blanks after the last
// trailing, and two or more between two characters doubled.
std::vector<std::string> BlankProblems(ByteView tag, ByteView text);

}  // namespace orvane
