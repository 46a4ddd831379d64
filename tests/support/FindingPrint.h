#pragma once

#include "text/CheckFinding.h"

#include <ostream>

namespace orvane {

// How GoogleTest shows a finding in a failure message.
inline void PrintTo(const Finding& finding, std::ostream* out)
{
    *out << finding.script << ":" << finding.line << " @" << finding.address << " " << finding.check << ": "
         << finding.message;
}

}  // namespace orvane
