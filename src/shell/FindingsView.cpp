/*
 * Reduces a list of check findings to what a panel shows: a tally for each check, and the
 * positions that pass a filter. The tally takes no filter.
 */
#include "shell/FindingsView.h"

#include "text/WordChecks.h"

#include <algorithm>
#include <unordered_map>

namespace orvane {

std::vector<CheckCount> CountFindingsByCheck(const std::vector<Finding>& findings)
{
    std::unordered_map<std::string_view, std::size_t> counts;
    for (const Finding& finding : findings) ++counts[finding.check];
    std::vector<CheckCount> listed;
    for (const std::string_view check : check::kAll) {
        const auto found = counts.find(check);
        // Walking check::kAll fixes the order and gives quiet checks their 0; a finding whose
        // check is not in it is counted above but not listed.
        listed.push_back({std::string(check), found == counts.end() ? 0 : found->second});
    }
    return listed;
}

std::vector<std::size_t> FilterFindings(const std::vector<Finding>& findings, const FindingsFilter& filter)
{
    const std::string pattern = LowercaseWord(filter.text);
    std::vector<std::size_t> kept;
    for (std::size_t at = 0; at < findings.size(); ++at) {
        const Finding& finding = findings[at];
        if (filter.hiddenChecks.contains(finding.check)) continue;
        if (!filter.script.empty() && finding.script != filter.script) continue;
        if (!pattern.empty()) {
            const std::string shown = LowercaseWord(finding.script + ":" + std::to_string(finding.line) + " " +
                                                    finding.check + " " + finding.message);
            if (shown.find(pattern) == std::string::npos) continue;
        }
        kept.push_back(at);
    }
    return kept;
}

}  // namespace orvane
