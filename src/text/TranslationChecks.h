#pragma once

#include "text/CheckFinding.h"
#include "text/GlossaryCheck.h"
#include "text/Speller.h"
#include "text/TranslationRun.h"
#include "text/UnshowableCheck.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// The messages of the units of a run that will not read as typed. That check
// is a function of its own, outside this list of checks; it plugs in here.
using UnshowableCheck = std::function<std::vector<std::string>(const TranslationRun&)>;

struct CheckOptions {
    // The checks to run, by their names (check::kAll); empty for all of them.
    std::set<std::string, std::less<>> only;
    // `length`: a translation longer than this many readable characters; no
    // limit when empty (the limit of twice the original's units always holds).
    std::optional<std::size_t> maxCharacters;
    // `spelling` runs only when a dictionary is given.
    Speller* speller = nullptr;
    // Whether the runs carry their originals. Without them (a folder that
    // keeps no original) the checks that compare a run with its original
    // have nothing to compare: inconsistent, speaker, punctuation and the
    // twice-the-original limit of `length` find nothing.
    bool withOriginal = true;
    // `unshowable` runs only when a function is given: by default the page's
    // reading of the stored units against their typing (text/UnshowableCheck.h).
    UnshowableCheck unshowable = UnshowableProblems;
    // `glossary` runs only when the team's glossary is given.
    const GlossaryCheck* glossary = nullptr;
};

// The translation checks over a list of runs. They look at translated and
// mixed runs only, except `untranslated` (the untranslated runs) and `speaker`
// (every run with a tag). Findings come ordered by script (in the order the
// scripts first appear in `runs`), line, then check name; one check's
// findings on one line keep the order it found them in.
//   untranslated, mixed   the runs with those statuses
//   inconsistent          the same original translated differently
//   speaker               one original speaker tag renamed in more than one way
//   brackets              unbalanced brackets and quotes
//   quotes-style          Japanese corner brackets left in the translation
//   punctuation           a sentence end in only one of original and translation
//   spaces                leading, trailing or doubled blanks as the page reads them
//   length                too long a translation
//   spelling              Russian words the dictionary does not know
//   unshowable            units that will not read as typed (see UnshowableCheck)
//   glossary              a glossary term of the original not translated as the glossary has it
std::vector<Finding> CheckTranslation(std::span<const TranslationRun> runs, const CheckOptions& options);

}  // namespace orvane
