#pragma once

#include "exchange/Entry.h"
#include "exchange/FileHeader.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The exchange entries as CSV (RFC 4180, UTF-8 without a byte-order mark, CR
// LF after every row), under a header row of the columns translation
// toolkits read:
//   location,source,target,id,fuzzy,context,translator_comments,developer_comments
// location, id and context all hold the entry's context ("speaker" for a
// speaker: translate-toolkit's csv2po keeps only the location); fuzzy is
// "True" or "False";
// translator_comments stays empty; developer_comments holds the facts of
// ExchangeFacts.h, one a line, parted by LF. A field is quoted (its quotes
// doubled) when it holds a comma, a quote, a CR or an LF; a line break inside
// a text is written as it is, inside the quotes. Entries that break the rules
// of ExchangeChecks.h raise an InputError.
// A template (header.isTemplate) has every target empty; nothing else of
// the header is written.
std::string WriteCsv(std::span<const ExchangeEntry> entries, const ExchangeFileHeader& header = {});

// The entries of a CSV file; `fileName` names the file in refusals and in the
// entries. The first row names the columns, in any order and case; source,
// target and id, context or location are needed, other columns are optional
// and unknown ones passed over. An entry is named by its id or context, else
// by its location (po2csv writes location, source and target only); a file
// whose header row is quoted throughout is translate-toolkit's, in which a
// backslash inside quotes takes the next character as it is. Rows end at CR LF or LF; a quoted field may hold commas,
// doubled quotes and line breaks of either kind. A leading byte-order mark and
// empty lines are passed over. Each entry is at the line its row starts on.
// fuzzy reads "true", "yes", "1" or "fuzzy" as fuzzy and "false", "no", "0" or
// nothing as not (in any case). A file that cannot be read raises an
// ExchangeInputError "FILE:LINE: why": a quoted field left open or followed
// by other text, a CR without an LF outside quotes, a header row without the
// columns. What is wrong with one row is its entry's problem: a field count
// that is not the header's, an id and a context that differ, a fuzzy value
// of another kind, no name, and whatever ReadProblem finds.
std::vector<ExchangeEntry> ReadCsv(const std::string& fileName, std::string_view text);

}  // namespace orvane
