/*
 * Writes exchange entries as CSV text, one row per entry in the order given. The entries are
 * checked as a whole first, then each goes through a single row function that quotes fields as
 * needed; a template differs only in that its targets are emptied beforehand.
 */
#include "exchange/EntryChecks.h"
#include "exchange/Facts.h"
#include "exchange/csv/Csv.h"
#include "exchange/csv/CsvField.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr std::string_view kHeaderRow =
    "location,source,target,id,fuzzy,context,translator_comments,developer_comments\r\n";

// Two facts "a" and "b" give "a\nb", one field that the line break causes to be quoted; no facts
// give an empty field.
std::string JoinedFacts(const ExchangeEntry& entry)
{
    std::string joined;
    for (const std::string& fact : FactLines(entry)) {
        if (!joined.empty()) joined += '\n';
        joined += fact;
    }
    return joined;
}

void AppendRow(std::string& out, const ExchangeEntry& entry)
{
    const std::string facts = JoinedFacts(entry);
    // The order must match kHeaderRow. These are views, so `facts` has to be a named variable that
    // lives until the loop ends.
    const std::string_view fields[] = {
        entry.context, entry.source, entry.target, entry.context, WrittenFuzzy(entry) ? "True" : "False",
        entry.context, "",           facts};
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) out += ',';
        first = false;
        AppendCsvField(out, field);
    }
    out += "\r\n";
}

}  // namespace

std::string WriteCsv(std::span<const ExchangeEntry> entries, const ExchangeFileHeader& header)
{
    CheckEntriesToWrite(entries);
    std::string out(kHeaderRow);
    for (const ExchangeEntry& entry : entries) {
        if (!header.isTemplate) {
            AppendRow(out, entry);
            continue;
        }
        // The caller's entries are const, so the target is cleared in a copy, before AppendRow
        // works out the fuzzy field from it.
        ExchangeEntry blank = entry;
        blank.target.clear();
        AppendRow(out, blank);
    }
    return out;
}

}  // namespace orvane
