#pragma once

#include "DemoGame.h"
#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane::demo {

// A change log ("update.log") of `records` records over the demo scripts,
// as translators' logs look: each record names a script, one of its
// phrases by number and a new Windows-1251 text that grows or shrinks the
// run; `allScriptsPercent` of the records apply to all scripts, the rest to
// their phrase only. About one record in a hundred cannot be applied (a
// phrase number past the script's last run, or an odd-length text), as
// logs from other hands sometimes hold. Made from `seed`, the same on every
// machine.
struct ReplayLogShape {
    std::size_t records = 1000;
    unsigned allScriptsPercent = 5;
    std::uint64_t seed = 1;
};
Bytes MakeReplayLog(const std::vector<DemoScript>& scripts, const ReplayLogShape& shape);

}  // namespace orvane::demo

namespace orvane {
class UpdateDialog;
}

namespace orvane::demo {

// Runs an opened replay to its end as "replay --yes" answers it: "OK" to
// every record that can be applied, "Skip" to the others, and "Exit" at
// the end or where "OK" could not apply its record.
void AcceptEveryRecord(UpdateDialog& dialog);

}  // namespace orvane::demo
