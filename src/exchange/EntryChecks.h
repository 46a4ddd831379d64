#pragma once

#include "exchange/Entry.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// The rules every exchanged entry keeps, so that whatever one format writes
// the same format reads back, field for field:
//  - its context is "speaker" or a phrase's "SCRIPT:NUMBER";
//  - a phrase's location is its context, a speaker's is empty;
//  - source, target and speaker hold only what ExchangeTextProblem allows;
//  - the speaker's name is one line (it travels as a comment line) and does
//    not end with a backslash (gettext joins a comment line that does to the
//    next one).
// Returns why `entry` breaks them, or nothing.
//
// An entry without a target is never fuzzy: the writers do not mark it and
// the readers clear the mark, as gettext's tools drop the flag from an
// untranslated message and XLIFF has no state for a missing target.
std::optional<std::string> EntryProblem(const ExchangeEntry& entry);

// Every writer checks its entries first: an entry that breaks the rules, or
// that repeats an earlier one (a phrase's context, or a speaker's original
// name), raises an InputError named by the entry's context.
void CheckEntriesToWrite(std::span<const ExchangeEntry> entries);

// What a reader refuses in an entry it has read: a context that is neither a
// phrase's nor "speaker", and texts that break ExchangeTextProblem. The
// location is not checked: what a tool keeps of it ("#: a01.scr" without the
// line, a reference moved by a merge) is a hint, never the entry's name.
std::optional<std::string> ReadProblem(const ExchangeEntry& entry);

// Every reader ends with this. A phrase entry gets its context as location
// (what the file said is only a hint), a speaker's none, an entry without a target
// loses its fuzzy mark, and an entry without a problem yet gets the one
// ReadProblem finds. Nothing is refused whole here: an entry repeated, or
// one that names nothing, is for the import to refuse, entry by entry.
void CheckEntriesRead(std::vector<ExchangeEntry>& entries);

// Whether the writers mark the entry fuzzy.
bool WrittenFuzzy(const ExchangeEntry& entry);

}  // namespace orvane
