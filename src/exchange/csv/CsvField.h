#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Appends one field of a CSV row as spreadsheets and translate-toolkit read
// it: as it is, unless it holds a comma, a quote or a line break, in which
// case between quotes with every quote doubled.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace orvane
