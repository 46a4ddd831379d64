#pragma once

#include "text/Glossary.h"

#include <string>
#include <string_view>

namespace orvane {

// "glossary.csv": the team's glossary, kept in the game folder beside the
// scripts so that it travels with them and any spreadsheet opens it. UTF-8
// CSV (RFC 4180: a field holding a comma, a quote, a CR or an LF is quoted,
// its quotes doubled; CR LF after every row) under the header
//   term,translation,note
// one row per term and translation. Reading takes the columns in any order
// and case (term and translation are needed, note is optional, others are
// passed over), rows ended by CR LF or LF, a leading byte-order mark, and
// passes over empty lines and rows without a term. Refusals raise an
// ExchangeInputError "FILE:LINE: why".
inline constexpr const char* kGlossaryFileName = "glossary.csv";

Glossary ReadGlossaryCsv(const std::string& fileName, std::string_view text);
std::string WriteGlossaryCsv(const Glossary& glossary);

// The Japanese to Russian pairs of a TBX termbase (ISO 30042; TBX-Basic and
// its relatives): in each <termEntry> (or <conceptEntry>), every <term> of a
// <langSet> (<langSec>) in "ja" against every <term> of one in "ru" (with or
// without a region, any case). A <descrip> or <note> of the entry becomes the
// note. Entries with no term in either language are passed over; XML that is
// not well formed, a document declaring entities, or one without any entry
// is refused.
Glossary ReadTbx(const std::string& fileName, std::string_view text);

}  // namespace orvane
