#pragma once

#include "text/CheckFinding.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace orvane {

// What the findings panel lists of a check's findings. A whole game not yet
// translated has tens of thousands of untranslated runs, which would bury
// the few findings a reviewer looks for: `untranslated` is hidden until it
// is asked for, and counted all the same.
struct FindingsFilter {
    std::set<std::string, std::less<>> hiddenChecks{std::string(check::kUntranslated)};
    std::string script;  // only this script's findings; empty for every script's
    std::string text;    // only findings whose place, check or message hold it, case aside
};

struct CheckCount {
    std::string check;
    std::size_t count = 0;
};

// How many findings each check has, in the order of check::kAll, every check
// listed (0 for one that found nothing).
std::vector<CheckCount> CountFindingsByCheck(const std::vector<Finding>& findings);

// The findings the filter keeps, as positions in `findings`, in order.
std::vector<std::size_t> FilterFindings(const std::vector<Finding>& findings, const FindingsFilter& filter);

}  // namespace orvane
