#pragma once

#include "text/CheckFinding.h"
#include "text/TranslationRun.h"

#include <span>
#include <vector>

namespace orvane {

// The checks that compare runs with one another.

// `inconsistent`: translated and mixed runs with the same original text whose
// translations (as typed, blanks at the end aside) differ. Every run of such
// a group is named, with the first place of each other translation:
// "the same original: here 'Вариант один', also a02.scr:36 'Вариант два'".
void FindInconsistentTranslations(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings);

// `speaker`: one original speaker tag renamed in more than one way, over runs
// of every status (a tag left as it was counts as one of the ways). The form
// most runs have (the earliest on a tie) is taken as the intended one, and
// every run with another is named, with that form and how many other runs
// have it.
void FindSpeakerRenames(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings);

}  // namespace orvane
