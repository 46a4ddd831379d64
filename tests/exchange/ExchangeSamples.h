#pragma once

#include "exchange/Entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane::test {

// The small export every format's golden text is made of: two phrases of
// a01.scr (one with a speaker, quotes and a comma; one untranslated over two
// lines, with a tab and a backslash), a fuzzy phrase of b02.scr whose target
// holds CR LF, and a speaker.
std::vector<ExchangeEntry> SmallExport();

// `count` entries made from `seed`, every fifth one a speaker, the rest
// phrases of a few scripts (names with a blank, a comma and a quote among
// them). Their texts are random runs of ASCII, quotes, backslashes, line
// feeds, CR, tabs, commas, XML's special characters, Japanese, Cyrillic and a
// four-byte character; a third of the targets are empty, some are fuzzy.
// No text starts or ends with a line feed: msgfmt --check wants a
// translation to start and end with one exactly where its source does, a
// rule about texts that no file format keeps for them (the round trip of
// such texts is a case of its own).
std::vector<ExchangeEntry> RandomEntries(std::uint32_t seed, std::size_t count);

// Backslashes doubled, bytes below 0x20 written \xNN.
std::string Escaped(const std::string& text);

// Every field of the entry but where it was read, readably escaped, so that
// two lists compare with one EXPECT_EQ and a difference shows.
std::string Describe(const ExchangeEntry& entry);
std::vector<std::string> Described(const std::vector<ExchangeEntry>& entries);

// The fields the foreign-file cases of PO and CSV name, one line per entry:
// "context|location|source|target|fuzzy|speaker|line". (XLIFF has no
// location of its own, and briefs its entries without it.)
std::vector<std::string> Brief(const std::vector<ExchangeEntry>& entries);

// Where each entry was read, "FILE:LINE".
std::vector<std::string> PlacesOf(const std::vector<ExchangeEntry>& entries);

// Success when both lists are equal, else the first entry where they part
// (long lists print badly whole).
::testing::AssertionResult SameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected);

// The text of the InputError `read` raises, or "no refusal".
std::string RefusalOf(const std::function<void()>& read);

// What reading refuses: the text of the InputError that refuses the file
// whole, else "entry FILE:LINE: why" for the first entry with a problem,
// else "no refusal".
std::string RefusalOfRead(const std::function<std::vector<ExchangeEntry>()>& read);

}  // namespace orvane::test
