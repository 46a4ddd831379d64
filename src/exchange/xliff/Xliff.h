#pragma once

#include "exchange/Entry.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The exchange entries as an XLIFF 1.2 document, UTF-8, indented by two
// spaces, written with pugixml:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <xliff version="1.2" xmlns="urn:oasis:names:tc:xliff:document:1.2">
//     <file original="a01.scr" source-language="ja" target-language="ru" datatype="plaintext">
//       <body>
//         <trans-unit id="a01.scr:17" xml:space="preserve">
//           <source>...</source>
//           <target state="translated">...</target>
//           <note>speaker: Haruto</note>          (the facts of ExchangeFacts.h, a note each)
//           <note>address: 0x0000a2f0</note>
//           <note>length: 12 units</note>
//         </trans-unit>
// One <file> per script, in the order of each script's first entry, its
// entries in their order; the speakers in a <file original="speakers"> of
// their own. The <target> is there when the entry is translated, with state
// "needs-review-translation" when fuzzy. xml:space="preserve"
// tells translation tools that blanks at either end of a text, and runs of
// them, are part of it. A carriage return is written &#13;, as XML readers
// turn a raw one into a line feed. Entries that break the rules of
// ExchangeChecks.h raise an InputError.
std::string WriteXliff(std::span<const ExchangeEntry> entries);

// The entries of an XLIFF 1.2 document read with pugixml, each trans-unit
// of every <file> (inside <group>s too) in document order, at the line of its
// trans-unit; `fileName` names the file in refusals and in the entries. The
// id is the context; the location is the phrase's context. States
// "translated", "final", "signed-off" (or none) mean translated; the
// "needs-review-*", "needs-adaptation" and "needs-l10n" states mean fuzzy;
// "new" and "needs-translation" mean untranslated, whatever the target holds.
// Inline <mrk> elements give their text; any other markup inside a source or
// target is refused, as Orvane's texts are plain. Refusals raise an
// ExchangeInputError "FILE:LINE: why".
std::vector<ExchangeEntry> ReadXliff(const std::string& fileName, std::string_view text);

}  // namespace orvane
