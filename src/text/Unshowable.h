#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace orvane {

// The units of stored run text that the page will not read as typed, for the
// editor's warning ("2 places will not show as typed") and the reviewer's
// "unshowable" check. The page's reading (render/ReadableText.h) is matched
// against the typed text (UTF-8), taking full-width forms and Fit's
// look-alikes as typed (edit/StandIns.h); a blank the editor pads the last
// unit with is not counted. Each unit whose reading departs from the typed
// text is one place, with the reason its bytes give.
enum class UnshowableReason {
    BlankBeforeYa,     // 0x20 0xFF: the blank put before "я", which the page shows as "\xFF"
    LetterAfterBlank,  // a blank or sign, then a letter: the letter becomes part of a Japanese character
    VanishingSign,     // a letter, then a blank or sign: the page drops the blank or sign
    ShownAsHex,        // bytes the page cannot read, shown as "\xNN"
    ReadsOtherwise,    // anything else the page reads differently
};

struct UnshowablePlace {
    std::size_t unit = 0;  // from 0: bytes 2 * unit and 2 * unit + 1
    UnshowableReason reason = UnshowableReason::ReadsOtherwise;
};

// In unit order, at most one place per unit.
std::vector<UnshowablePlace> FindUnshowableUnits(ByteView stored, std::string_view typed);

// One line for a translator.
const char* DescribeUnshowableReason(UnshowableReason reason);

}  // namespace orvane
