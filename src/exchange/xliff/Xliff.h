#pragma once

#include "exchange/Entry.h"
#include "exchange/FileHeader.h"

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
//         <trans-unit id="a01.scr:17" approved="yes" xml:space="preserve">
//           <source>...</source>
//           <target state="translated">...</target>
//           <note>speaker: Haruto</note>          (the facts of ExchangeFacts.h, a note each)
//           <note>address: 0x0000a2f0</note>
//           <note>length: 12 units</note>
//         </trans-unit>
// One <file> per script, in the order of each script's first entry, its
// entries in their order; the speakers in a <file original="speakers"> of
// their own, each unit's id "speaker:N" (the N-th speaker; ids are unique in
// a <file>, as the XLIFF 1.2 schema wants) and a note "the speaker's
// original name: NAME". The <target> is there when the entry is translated,
// the unit approved="yes" with state "translated", or with state
// "needs-review-translation" (not approved) when fuzzy; an untranslated unit
// has none, or with header.sourceAsTarget its source as a <target
// state="needs-translation">. The target language is header.language; a
// template has none and no targets. xml:space="preserve"
// tells translation tools that blanks at either end of a text, and runs of
// them, are part of it. A carriage return is written &#13;, as XML readers
// turn a raw one into a line feed. Entries that break the rules of
// ExchangeChecks.h raise an InputError.
std::string WriteXliff(std::span<const ExchangeEntry> entries, const ExchangeFileHeader& header = {});

// The entries of an XLIFF 1.2 document read with pugixml, each trans-unit
// of every <file> (inside <group>s too) in document order, at the line of its
// trans-unit (translate-toolkit's gettext header unit passed over); `fileName`
// names the file in refusals and in the entries. The entry's name is its id
// when that names one (Context.h: KeyOf, so "speaker:3" is a speaker's), else
// the one entry its context groups (a "sourcefile" and "linenumber", as
// po2xliff writes) or note lines name. approved="yes" and the states
// "translated", "final", "signed-off" (or none) mean translated; the
// "needs-review-*", "needs-adaptation" and "needs-l10n" states mean fuzzy;
// "new" and "needs-translation" mean untranslated while the target is empty
// or still the source, translated once a tool has changed it. Inline <mrk>
// elements give their text; other markup is the entry's problem, as are a
// missing name or <source>. A document that is not well-formed XLIFF raises
// an ExchangeInputError "FILE:LINE: why".
std::vector<ExchangeEntry> ReadXliff(const std::string& fileName, std::string_view text);

}  // namespace orvane
