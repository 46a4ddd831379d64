#pragma once

#include "text/CheckFinding.h"
#include "text/TranslationRun.h"

#include <span>
#include <string>
#include <vector>

namespace orvane {

// `speaker`: a speaker tag the page cannot show as it stands (a kanji whose
// lead byte the page reads as a Russian letter, say). Every run of that
// speaker shows it so, but the fault is the tag's, and one rename mends it:
// one finding per distinct tag, at the first translated or mixed run with
// it ("the tag ［綺羅］： cannot be shown on the page (0xE3 0x59): rename the
// speaker"). A game nobody has translated yet has nothing to mend.
// A tag still the original's is Japanese as typed; a renamed one reads as
// the editors store it (TypedReadingOfStored).
void FindUnshowableSpeakerTags(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings);

}  // namespace orvane
