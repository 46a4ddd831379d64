#pragma once

#include "exchange/Entry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// What a translator is told about a phrase's original travels as comments
// (PO extracted comments, XLIFF notes, CSV developer_comments), one fact a
// line, each left out when the entry has none:
//   speaker: Haruto
//   address: 0x0000a2f0       (the run's address in its script, 8 hex digits)
//   length: 12 units          (the run's length in 2-byte units)
//   the kept original is already translated
//                             (the original game kept holds this text already:
//                              a previous team's translation)
// Reading takes these back and passes over any other comment line, so
// that notes a translation tool adds do no harm.

// The fact lines of `entry`, without line ends.
std::vector<std::string> FactLines(const ExchangeEntry& entry);

// Takes one comment line into `entry` when it is one of the facts. Returns
// why the line cannot be read: a fact label with a malformed value.
std::optional<std::string> ReadFactLine(std::string_view line, ExchangeEntry& entry);

// ReadFactLine for each line of a multi-line comment (lines end at LF; a CR
// before it is dropped). Returns the first problem.
std::optional<std::string> ReadFactLines(std::string_view lines, ExchangeEntry& entry);

}  // namespace orvane
