#pragma once

#include "base/Bytes.h"
#include "text/TranslationRun.h"

#include <string>
#include <vector>

namespace orvane {

// The reviewer's "unshowable" check over stored runs, whose typed text is no
// longer known. The typing is read back from the bytes as the editors store
// it: Cyrillic-set bytes as Windows-1251 letters, pairs led by 0x81-0x9F as
// code page 932 characters, the rest as ASCII. Two layouts carry bytes that
// were never typed:
//  - a unit 0x20 0xFF is the lead-byte rule's blank before "я": typed "я";
//  - a letter and a blank is Fit's lone letter when the next unit does not
//    begin with a letter (Fit would have paired two letters), and the
//    editor's even-length pad at the end: the blank is layout.
// A blank behind a letter that another letter follows was typed, and the page
// drops it.
std::string TypedReadingOfStored(ByteView run);

// One message per unit of the run's text that the page does not read as
// typed: "unit 3 (20 ff): <why>", units counted from the run's first, the
// tag's among them. A unit wholly inside the speaker tag is the `speaker`
// check's (text/SpeakerTagCheck.h).
std::vector<std::string> UnshowableProblems(const TranslationRun& run);

}  // namespace orvane
