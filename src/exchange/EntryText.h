#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The characters every exchange format can carry and give back unchanged:
// well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF) without the characters XML 1.0 cannot hold at all, which are the
// C0 controls other than tab, line feed and carriage return (NUL among them,
// which also ends a C string in libgettextpo) and U+FFFE, U+FFFF.
// Returns why `text` breaks that rule, or nothing when it keeps it.
std::optional<std::string> ExchangeTextProblem(std::string_view text);

}  // namespace orvane
