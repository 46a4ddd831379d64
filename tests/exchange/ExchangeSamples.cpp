/*
 * Makes the entries that the exchange tests write and read back, and turns entries and refusals
 * into strings that compare and print well. One list is fixed; the others are drawn from a single
 * seeded engine that is passed along by reference, so a seed stands for one sequence of draws, and
 * adding or reordering a draw changes everything after it. The random texts keep to the rules the
 * writers enforce, since an entry that is refused could not make a round trip.
 */
#include "ExchangeSamples.h"

#include "base/Errors.h"
#include "exchange/Context.h"

#include <cstdio>
#include <random>

namespace orvane::test {

std::vector<ExchangeEntry> SmallExport()
{
    std::vector<ExchangeEntry> entries(4);
    entries[0] = {"a01.scr:17",         "a01.scr:17", "Харуто", 0xa2f0, 12, "「こんにちは」",
                  "«Привет», \"друг\"", false,        {},       0,      {}};
    entries[1] = {"a01.scr:18", "a01.scr:18", "", 0xa31c, 3, "Line one\nline two\t\\", "", false, {}, 0, {}};
    // Address 0 and length 0 are facts that are present, unlike the nullopt of the speaker below,
    // so code that took zero for absent would lose two notes here.
    entries[2] = {"b02.scr:1", "b02.scr:1", "Юки", 0, 0, "あ", "А\r\nБ", true, {}, 0, {}};
    entries[3] = {"speaker", "", "", std::nullopt, std::nullopt, "春人", "Харуто", false, {}, 0, {}};
    return entries;
}

namespace {

class RandomText {
public:
    explicit RandomText(std::uint32_t seed) : engine_(seed) {}

    // The bound must be at least 1: with 0 the subtraction would wrap to the largest size_t.
    std::size_t Below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine_); }

    // Joins 0 to maxPieces random pieces, then strips line feeds from both ends. The result may be
    // empty, and a final "\r\n" loses just its line feed and ends with the CR.
    std::string Text(std::size_t maxPieces, bool lineBreaks)
    {
        // Order matters: the pieces with a line feed must stay at the end, with kLineBreakPieces
        // as their count. Without line breaks a draw covers the first 26 of the 29. The lone "\r"
        // is not among the last ones, and "\\n" is a backslash and an n.
        static const char* const kPieces[] = {"a",      "Z",        "7",          " ",    "  ",  "\"", "\\",     "\t",
                                              ",",      "\r",       "&",          "<",    ">",   "'",  "#",      ":",
                                              "msgid ", "\\n",      "こんにちは", "「",   "」",  "…",  "Привет", "ё",
                                              "😀",      "\xc2\x85", "\n",         "\n\n", "\r\n"};
        constexpr std::size_t kLineBreakPieces = 3;  // the last ones
        constexpr std::size_t kAll = std::size(kPieces);
        std::string text;
        const std::size_t pieces = Below(maxPieces + 1);
        for (std::size_t i = 0; i < pieces; ++i) text += kPieces[Below(lineBreaks ? kAll : kAll - kLineBreakPieces)];
        while (text.starts_with('\n')) text.erase(0, 1);
        while (text.ends_with('\n')) text.pop_back();
        return text;
    }

    // A speaker's name is one line and does not end with a backslash.
    std::string Name()
    {
        std::string name = Text(4, false);
        // Text may still yield a CR when line breaks are off. It has to go before the backslashes
        // are stripped: a name ending in a backslash and a CR would otherwise lose the CR last and
        // end with the backslash.
        std::erase(name, '\r');
        while (name.ends_with('\\')) name.pop_back();
        return name;
    }

    bool OneIn(std::size_t n) { return Below(n) == 0; }

    std::uint32_t Number() { return std::uniform_int_distribution<std::uint32_t>()(engine_); }

private:
    std::mt19937 engine_;
};

ExchangeEntry RandomPhrase(RandomText& random, std::size_t index)
{
    static const char* const kScripts[] = {"a01.scr",        "b02.scr",        "zz99.scr",
                                           "with blank.scr", "comma,name.scr", "quote\"name.scr"};
    ExchangeEntry entry;
    // The index is part of the context, so no two phrases of a list share one, whatever script is
    // drawn. Adding 1 keeps the first off phrase number 0, which is no valid context.
    entry.context =
        FormatPhraseContext(kScripts[random.Below(std::size(kScripts))], static_cast<std::uint32_t>(index + 1));
    entry.location = entry.context;
    if (!random.OneIn(3)) entry.speaker = random.Name();
    if (!random.OneIn(4)) entry.address = random.Number();
    if (!random.OneIn(4)) entry.length = random.Number() % 200000;
    entry.source = random.Text(12, true);
    if (!random.OneIn(3)) entry.target = random.Text(12, true);
    // An entry without a target is not marked fuzzy, because the mark would not survive: a reader
    // takes a fuzzy mark without a target as no translation.
    entry.fuzzy = !entry.target.empty() && random.OneIn(4);
    return entry;
}

ExchangeEntry RandomSpeaker(RandomText& random, std::size_t index)
{
    ExchangeEntry entry;
    entry.context = kSpeakerContext;
    // The digits after the last # differ from index to index, so the names differ even when Name()
    // repeats itself, returns nothing or holds a # of its own.
    entry.source = random.Name() + "#" + std::to_string(index);  // original names are unique
    if (!random.OneIn(3)) entry.target = random.Name();
    entry.fuzzy = !entry.target.empty() && random.OneIn(5);
    return entry;
}

std::string Number(const std::optional<std::uint32_t>& value)
{
    return value ? std::to_string(*value) : std::string("-");
}

}  // namespace

std::string Escaped(const std::string& text)
{
    std::string out;
    // Unsigned, because where char is signed the bytes of a multi-byte character would be
    // negative, pass the test for less than 0x20 and be escaped.
    for (const unsigned char c : text) {
        // Doubling keeps a backslash typed in the text apart from one that starts an escape: a
        // literal \x0a comes out as \\x0a, a line feed as \x0a.
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::vector<ExchangeEntry> RandomEntries(std::uint32_t seed, std::size_t count)
{
    RandomText random(seed);
    std::vector<ExchangeEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        // Indexes 4, 9, 14 and so on become speakers, so a count below 5 gives phrases alone.
        entries.push_back(i % 5 == 4 ? RandomSpeaker(random, i) : RandomPhrase(random, i));
    }
    return entries;
}

std::string Describe(const ExchangeEntry& entry)
{
    return "context=" + Escaped(entry.context) + " location=" + Escaped(entry.location) +
           " speaker=" + Escaped(entry.speaker) + " address=" + Number(entry.address) +
           " length=" + Number(entry.length) + " source=" + Escaped(entry.source) + " target=" + Escaped(entry.target) +
           (entry.fuzzy ? " fuzzy" : "") + (entry.problem.empty() ? "" : " problem=" + entry.problem);
}

std::vector<std::string> Described(const std::vector<ExchangeEntry>& entries)
{
    std::vector<std::string> lines;
    for (const ExchangeEntry& entry : entries) lines.push_back(Describe(entry));
    return lines;
}

::testing::AssertionResult SameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        if (actual[i] != expected[i]) {
            return ::testing::AssertionFailure()
                   << "entry " << i + 1 << " differs:\n  actual:   " << actual[i] << "\n  expected: " << expected[i];
        }
    }
    // Reached only when the shared part agrees, so the entries that differ in number are at the
    // end. One lost from the middle normally shows above, as the first pair that differs.
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " entries, but " << expected.size() << " expected";
    }
    return ::testing::AssertionSuccess();
}

std::string RefusalOf(const std::function<void()>& read)
{
    try {
        // Only InputError counts as a refusal; another exception passes through and fails the
        // test.
        read();
    } catch (const InputError& error) {
        return error.what();
    }
    return "no refusal";
}

std::string RefusalOfRead(const std::function<std::vector<ExchangeEntry>()>& read)
{
    try {
        // The read runs once, inside the try, so a file refused whole lands in the catch, while a
        // file that was read is searched for its first entry with a problem.
        for (const ExchangeEntry& entry : read()) {
            if (!entry.problem.empty())
                return "entry " + entry.file + ":" + std::to_string(entry.line) + ": " + entry.problem;
        }
    } catch (const InputError& error) {
        return error.what();
    }
    return "no refusal";
}

std::vector<std::string> Brief(const std::vector<ExchangeEntry>& entries)
{
    std::vector<std::string> brief;
    for (const ExchangeEntry& entry : entries) {
        brief.push_back(entry.context + "|" + entry.location + "|" + entry.source + "|" + entry.target + "|" +
                        (entry.fuzzy ? "fuzzy" : "") + "|" + entry.speaker + "|" + std::to_string(entry.line));
    }
    return brief;
}

std::vector<std::string> PlacesOf(const std::vector<ExchangeEntry>& entries)
{
    std::vector<std::string> places;
    for (const ExchangeEntry& entry : entries) places.push_back(entry.file + ":" + std::to_string(entry.line));
    return places;
}

}  // namespace orvane::test
