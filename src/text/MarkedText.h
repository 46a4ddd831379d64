#pragma once

#include "text/TermFinder.h"

#include <span>
#include <string>
#include <string_view>

namespace orvane {

// The text with each span put between "⟪" and "⟫", as a terminal shows the
// part of a suggestion's original that differs.
std::string MarkedText(std::string_view utf8, std::span<const TextSpan> spans);

}  // namespace orvane
