#pragma once

#include <string>
#include <string_view>

namespace orvane {

// `text` with the Latin capitals A to Z made small and every other byte (UTF-8
// sequences among them) left as it is: how file names, language codes and
// column names are compared without regard to case.
std::string AsciiLowercase(std::string_view text);

}  // namespace orvane
