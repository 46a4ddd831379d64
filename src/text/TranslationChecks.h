#pragma once

#include "text/CheckFinding.h"
#include "text/GlossaryCheck.h"
#include "text/QuoteStyle.h"
#include "text/SpellingCheck.h"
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
    // The checks not to run, even when `only` names them.
    std::set<std::string, std::less<>> skip;
    // `length`: a translation longer than this many readable characters; no
    // limit when empty (the limit of twice the original's units always holds).
    std::optional<std::size_t> maxCharacters;
    // `quotes-style`: the double quotes the project writes.
    QuoteStyle quoteStyle = QuoteStyle::Guillemets;
    // `spelling` runs only when a dictionary is given: `makeSpeller` makes
    // one for each thread the words are judged on; else the one `speller`
    // judges them all on the calling thread.
    SpellerMaker makeSpeller;
    Speller* speller = nullptr;
    // Verdicts kept from an earlier check of the same game (and filled in by
    // this one); none kept between checks when empty.
    SpellingVerdicts* spellingVerdicts = nullptr;
    SpellingProgress spellingProgress;
    // Threads for the checks; 0 for as many as the machine has (ParallelJobs).
    std::size_t jobs = 0;
    // Whether the runs carry their originals. Without them (a folder that
    // keeps no original) the checks that compare a run with its original
    // have nothing to compare: inconsistent, the speaker renames,
    // punctuation, numbers and the twice-the-original limit of `length`
    // find nothing.
    bool withOriginal = true;
    // `unshowable` runs only when a function is given: by default the page's
    // reading of the stored units against their typing (text/UnshowableCheck.h).
    UnshowableCheck unshowable = UnshowableProblems;
    // `glossary` runs only when the team's glossary is given.
    const GlossaryCheck* glossary = nullptr;

    // Whether `only` and `skip` leave the check to run.
    bool Wants(std::string_view check) const;
};

// The translation checks over a list of runs. All but `unshowable` read the
// texts as typed (TranslationRun::readable and originalReadable); that one
// reads what the page shows of the stored bytes. They look at translated and
// mixed runs only, except `untranslated` (the untranslated runs) and the
// speaker renames (every run with a tag). Findings come ordered by script (in
// the order the scripts first appear in `runs`), line, then check name; one
// check's findings on one line keep the order it found them in.
//   untranslated, mixed   the runs with those statuses
//   inconsistent          the same original translated differently, at every place
//   speaker               one original speaker tag renamed in more than one
//                         way; a tag the page cannot show, once per tag
//   brackets              unbalanced brackets and quotes
//   quotes-style          quotes not of the project's style, Japanese corner brackets
//   punctuation           a sentence end, a question or an exclamation in only
//                         one of original and translation
//   spaces                leading, trailing or doubled blanks, blanks beside signs
//   repeated-word         a word twice in a row
//   numbers               other numbers than the original's
//   latin-letters         Latin look-alikes inside a Russian word
//   length                too long a translation
//   spelling              Russian words the dictionary does not know
//   unshowable            units that will not read as typed (see UnshowableCheck)
//   glossary              a glossary term of the original not translated as the glossary has it
std::vector<Finding> CheckTranslation(std::span<const TranslationRun> runs, const CheckOptions& options);

// Findings of checks run apart (the desktop tool judges the spelling after
// the rest) in the order CheckTranslation gives them.
std::vector<Finding> MergeFindings(std::span<const TranslationRun> runs, std::vector<Finding> first,
                                   std::vector<Finding> second);

}  // namespace orvane
