#pragma once

#include "exchange/Entry.h"
#include "exchange/FileHeader.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The exchange entries as a gettext PO file, UTF-8 with LF line ends. The
// header entry comes first (Project-Id-Version, POT-Creation-Date,
// PO-Revision-Date, Last-Translator, Language-Team, Language, MIME-Version,
// Content-Type with charset UTF-8, Content-Transfer-Encoding 8bit,
// Plural-Forms; FileHeader.h); then each entry, in order, with nothing
// merged (each has a context of its own):
//   #. speaker: Haruto                       (the facts of ExchangeFacts.h)
//   #. address: 0x0000a2f0
//   #. length: 12 units
//   #: a01.scr:17                            (the context again; "speaker" for a speaker)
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
// A template (header.isTemplate) has every msgstr empty and no fuzzy mark.
std::string WritePo(std::span<const ExchangeEntry> entries, const ExchangeFileHeader& header = {});

// The entries of a PO file, read with gettext's libgettextpo; `fileName`
// names the file in refusals and in the entries. A byte-order mark and CR LF
// line ends are read as gettext's tools read them. The header entry is not an
// entry; obsolete (#~) entries are passed over; each entry is at the line of
// its msgid. An entry is named by its msgctxt, or without one by the one
// entry its "#:" references name (Context.h: KeyOf). A file that cannot be
// read raises an ExchangeInputError "FILE:LINE: why": libgettextpo's first
// error; a string left open; an escape that gives a NUL; a header whose
// charset is not UTF-8; a domain of its own. What is wrong with one entry is
// its problem (Entry.h): a header entry after the first entry; no name; plural
// forms; a fact comment that cannot be read; and whatever ReadProblem finds
// (text that is not UTF-8 among it).
std::vector<ExchangeEntry> ReadPo(const std::string& fileName, std::string_view text);

}  // namespace orvane
