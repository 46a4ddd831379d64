/*
 * Runs the same checks on each format that ExchangeFormats() lists, through its read and write
 * functions. Entries are written to a string and read back, then compared by their descriptions,
 * by the bytes of a second writing or by the lines they report. What differs between formats is
 * kept in two helpers: InFormatOrder foresees the order in which entries come back, and
 * IsTheEntrysLine knows what an entry's line looks like.
 */
#include "exchange/Formats.h"

#include "ExchangeSamples.h"
#include "exchange/Context.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane {
namespace {

using test::Described;

// The order a format gives entries back in: theirs, except that XLIFF has
// one <file> per script (in the order of each script's first entry) and one
// for the speakers, each with its entries in their order.
std::vector<ExchangeEntry> InFormatOrder(const std::string& format, const std::vector<ExchangeEntry>& entries)
{
    if (format != "XLIFF") return entries;
    std::vector<std::string> files;
    const auto fileOf = [](const ExchangeEntry& entry) {
        const std::optional<PhraseContext> phrase = ParsePhraseContext(entry.context);
        // The line break and the blank in the speakers' key keep it apart from a script that is
        // itself called "speakers".
        return phrase ? phrase->script : std::string("\n speakers");
    };
    for (const ExchangeEntry& entry : entries) {
        if (std::find(files.begin(), files.end(), fileOf(entry)) == files.end()) files.push_back(fileOf(entry));
    }
    std::vector<ExchangeEntry> ordered;
    // One pass per file keeps the order within it: b.scr:1, speaker, a.scr:1, b.scr:2 becomes
    // b.scr:1, b.scr:2, speaker, a.scr:1.
    for (const std::string& file : files) {
        for (const ExchangeEntry& entry : entries) {
            if (fileOf(entry) == file) ordered.push_back(entry);
        }
    }
    return ordered;
}

class ExchangeRoundTrip : public ::testing::TestWithParam<ExchangeFormat> {
protected:
    std::vector<ExchangeEntry> RoundTrip(const std::vector<ExchangeEntry>& entries) const
    {
        return GetParam().read("round.trip", GetParam().write(entries));
    }
};

TEST_P(ExchangeRoundTrip, GivesGeneratedEntriesBackFieldForField)
{
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const std::vector<ExchangeEntry> entries = test::RandomEntries(seed, 500);
        EXPECT_TRUE(test::SameLines(Described(RoundTrip(entries)), Described(InFormatOrder(GetParam().name, entries))))
            << "seed " << seed;
    }
}

TEST_P(ExchangeRoundTrip, WritesWhatItReadByteForByte)
{
    const std::string written = GetParam().write(test::RandomEntries(7, 500));
    // XLIFF gives the entries back grouped by script, but grouping them again changes nothing, so
    // the bytes can be compared without InFormatOrder.
    EXPECT_EQ(GetParam().write(GetParam().read("again", written)), written);
}

TEST_P(ExchangeRoundTrip, GivesBackTextsThatStartOrEndWithLineBreaks)
{
    std::vector<ExchangeEntry> entries;
    const char* const texts[] = {"\n", "\n\n", "\nx", "x\n", "\r\n", "\n\r", "\r", "\n \n", " \n", "\t\n\t"};
    std::uint32_t phrase = 0;
    for (const char* source : texts) {
        for (const char* target : texts) {
            // A braced list is evaluated from left to right, so the later fields see the number
            // raised in the first one, and phrases start at 1. Every entry is in a.scr, so XLIFF
            // keeps this order too.
            entries.push_back({"a.scr:" + std::to_string(++phrase),
                               "a.scr:" + std::to_string(phrase),
                               "",
                               std::nullopt,
                               std::nullopt,
                               source,
                               target,
                               phrase % 2 == 0,
                               {},
                               0,
                               {}});
        }
    }
    EXPECT_TRUE(test::SameLines(Described(RoundTrip(entries)), Described(entries)));
}

TEST_P(ExchangeRoundTrip, GivesBackEmptyTextsAndNoEntriesAtAll)
{
    const std::vector<ExchangeEntry> entries = {
        {"a.scr:1", "a.scr:1", "", std::nullopt, std::nullopt, "", "", false, {}, 0, {}},
        {"speaker", "", "", std::nullopt, std::nullopt, "", "", false, {}, 0, {}}};
    EXPECT_EQ(Described(RoundTrip(entries)), Described(entries));
    EXPECT_TRUE(RoundTrip({}).empty());
}

// The text of line `line` (from 1) of `text`.
std::string LineOf(const std::string& text, std::size_t line)
{
    std::size_t start = 0;
    for (std::size_t i = 1; i < line && start != std::string::npos; ++i) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return {};
    // On a last line without a line feed, find gives npos. The count is then far too large, and
    // substr stops at the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

// Whether `line` is where the format says the entry stands: its msgid, its
// trans-unit, or its row's first line (which starts with its location).
bool IsTheEntrysLine(const std::string& format, const std::string& line, const ExchangeEntry& entry)
{
    if (format == "PO") return line.starts_with("msgid ");
    if (format == "XLIFF") return line.find("<trans-unit id=") != std::string::npos;
    // CSV quotes a context that holds a comma or a quote, and doubles its quotes, so only the part
    // before the first such character is compared. For a,b.scr:1 the line must start with a quote
    // and then "a".
    const std::size_t special = entry.context.find_first_of(",\"");
    if (special == std::string::npos) return line.starts_with(entry.context + ",");
    return line.starts_with('"') && line.substr(1).starts_with(entry.context.substr(0, special));
}

TEST_P(ExchangeRoundTrip, PutsEveryEntryAtTheLineItsFormatNames)
{
    const std::vector<ExchangeEntry> entries = test::RandomEntries(3, 300);
    const std::string written = GetParam().write(entries);
    const std::vector<ExchangeEntry> read = GetParam().read("lines.file", written);
    // If entries were lost in reading, the loop below would not notice, as it visits only those
    // that came back.
    ASSERT_EQ(read.size(), entries.size());
    std::size_t previous = 0;
    for (const ExchangeEntry& entry : read) {
        EXPECT_EQ(entry.file, "lines.file");
        EXPECT_GT(entry.line, previous) << test::Describe(entry);
        EXPECT_TRUE(IsTheEntrysLine(GetParam().name, LineOf(written, entry.line), entry))
            << "line " << entry.line << ": " << LineOf(written, entry.line);
        previous = entry.line;
    }
}

// A format added to the list joins all these tests. Its name must be fit for a test name, and
// IsTheEntrysLine takes any name besides PO and XLIFF for CSV.
INSTANTIATE_TEST_SUITE_P(ExchangeFormats, ExchangeRoundTrip, ::testing::ValuesIn(ExchangeFormats()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
