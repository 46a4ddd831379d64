#pragma once

#include "text/CheckFinding.h"
#include "text/TranslationRun.h"

#include <span>
#include <vector>

namespace orvane {

// The checks that compare runs with one another. In a group of runs that
// should read alike, the form most of them have (the earliest on a tie) is
// taken as the intended one, and every run with another form is named, with
// that form and how many other runs have it.

// `inconsistent`: translated and mixed runs with the same original text whose
// translations differ.
void FindInconsistentTranslations(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings);

// `speaker`: one original speaker tag renamed in more than one way, over runs
// of every status (a tag left as it was counts as one of the ways).
void FindSpeakerRenames(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings);

}  // namespace orvane
