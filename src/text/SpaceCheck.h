#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// `spaces` on a translation as it was typed (UTF-8): blanks before its first
// character or after its last, two or more blanks in a row, a blank before
// , . ! ? : ; … and one after an opening bracket or quote ( [ « „ （.
// A blank is a space, an ideographic space, a tab or a no-break space. Each
// kind of fault is named once: "leading blank", "trailing blank", "doubled
// blank", "blank before \",\"", "blank after \"«\"".
std::vector<std::string> SpaceProblems(std::string_view typed);

}  // namespace orvane
