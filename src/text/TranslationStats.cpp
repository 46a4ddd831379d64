/*
 * Counts runs by status, sums the counts over scripts and formats them for the status bar. The
 * share of translated runs is kept in whole tenths of a percent, so no floating point is involved.
 */
#include "text/TranslationStats.h"

namespace orvane {

void StatusCounts::Add(RunStatus status)
{
    // A new status needs a case here, a field, and its place in operator+=, Runs and perhaps
    // ToTranslate, or the totals fall behind.
    switch (status) {
    case RunStatus::Translated: ++translated; break;
    case RunStatus::Mixed: ++mixed; break;
    case RunStatus::Untranslated: ++untranslated; break;
    case RunStatus::Neutral: ++neutral; break;
    }
}

StatusCounts& StatusCounts::operator+=(const StatusCounts& other)
{
    translated += other.translated;
    mixed += other.mixed;
    untranslated += other.untranslated;
    neutral += other.neutral;
    return *this;
}

StatusCounts CountStatuses(std::span<const RunStatus> statuses)
{
    StatusCounts counts;
    for (const RunStatus status : statuses) counts.Add(status);
    return counts;
}

TranslationStats SummarizeScripts(std::vector<ScriptStatusCounts> scripts)
{
    TranslationStats stats;
    stats.scripts = std::move(scripts);
    // Reads stats.scripts because the parameter has just been moved from.
    for (const ScriptStatusCounts& script : stats.scripts) stats.total += script.counts;
    return stats;
}

// For 3 translated of 7 this gives 3000 / 7 = 428, shown as 42.8 %.
std::size_t TranslatedPerMille(const StatusCounts& counts)
{
    const std::size_t whole = counts.ToTranslate();
    if (whole == 0) return 0;
    // translated <= whole, and both count runs of the scripts in memory, so
    // the product stays far below the range of size_t.
    return counts.translated * 1000 / whole;
}

std::string WithThousandsSeparators(std::size_t number)
{
    const std::string digits = std::to_string(number);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t at = 0; at < digits.size(); ++at) {
        // A comma goes in where the digits left are a multiple of three: 12345 gets it at index 2.
        // The test for 0 keeps 123 from becoming ",123".
        if (at != 0 && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

std::string StatusBarText(const StatusCounts& counts)
{
    const std::size_t perMille = TranslatedPerMille(counts);
    return "Translated " + WithThousandsSeparators(counts.translated) + " of " +
           WithThousandsSeparators(counts.ToTranslate()) + " (" + std::to_string(perMille / 10) + "." +
           std::to_string(perMille % 10) + " %) \u2022 mixed " + WithThousandsSeparators(counts.mixed) +
           " \u2022 remaining " + WithThousandsSeparators(counts.untranslated);
}

}  // namespace orvane
