#pragma once

#include "exchange/Entry.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The exchange entries as a gettext PO file, UTF-8 with LF line ends. A header
// entry (charset UTF-8, Language ru, Project-Id-Version Orvane) comes first;
// then each entry, in order, with nothing merged (each has a context of its
// own):
//   #. speaker: Haruto                       (the facts of ExchangeFacts.h)
//   #. address: 0x0000a2f0
//   #. length: 12 units
//   #: a01.scr:17                            (the location, when there is one)
//   #, fuzzy                                 (when fuzzy and translated)
//   msgctxt "a01.scr:17"
//   msgid "..."                              (the source)
//   msgstr "..."                             (the target; "" when untranslated)
// with one empty line between entries. Strings are laid out as gettext's own
// tools do with --no-wrap: escapes \\ \" \n \t \r, and a string with a line
// feed before its end is written as "" followed by one quoted line per line.
// The layout is gettext's so that `msgcat --no-wrap` gives the file back byte
// for byte and a translation platform's round trip leaves no noise in a diff.
// libgettextpo's own writer is not used: it writes only to a file named by a
// path, and it always wraps long strings at 79 columns.
// Entries that break the rules of ExchangeChecks.h raise an InputError.
std::string WritePo(std::span<const ExchangeEntry> entries);

// The entries of a PO file, read with gettext's libgettextpo; `fileName`
// names the file in refusals and in the entries. The header entry is not an
// entry; obsolete (#~) entries are passed over; each entry is at the line of
// its msgid. Refusals raise an ExchangeInputError "FILE:LINE: why":
// libgettextpo's first error; a string left open; a header whose charset is
// not UTF-8, or a header entry after the first entry; an entry without
// msgctxt, with plural forms or in a domain of its own; an escape that gives
// a NUL; a fact comment that cannot be read; and whatever ExchangeChecks.h
// refuses (text that is not UTF-8 among it).
std::vector<ExchangeEntry> ReadPo(const std::string& fileName, std::string_view text);

}  // namespace orvane
