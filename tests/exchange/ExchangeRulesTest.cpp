/*
 * Checks the rules an exchange entry must meet before a format may write it, and the small text
 * forms around it: contexts, fact lines and file extensions. The larger rules run as parameterized
 * suites, where a case struct holds an input with its exact expected wording and a TEST_P compares
 * the two. Parsing and text rules report through optionals, while the write rules raise
 * InputError, which RefusalOf turns into a string. The write suites run over whatever
 * ExchangeFormats() returns, so a format added there is held to the same messages.
 */
#include "exchange/Context.h"
#include "exchange/EntryChecks.h"
#include "exchange/EntryText.h"
#include "exchange/Facts.h"
#include "exchange/Formats.h"

#include "ExchangeSamples.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::RefusalOf;

// An empty problem means the text is allowed; otherwise it is the whole message, which the writers
// put after the name of the field, as in "the source holds the character U+0007, ...".
struct TextCase {
    std::string text;
    std::optional<std::string> problem;
};

class ExchangeTextRule : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExchangeTextRule, AllowsWellFormedUtf8WithoutTheCharactersXmlCannotHold)
{
    // The text goes through Escaped so that control characters stay readable in a failure message;
    // bytes from 0x20 up are printed as they are.
    EXPECT_EQ(ExchangeTextProblem(GetParam().text), GetParam().problem) << test::Escaped(GetParam().text);
}

// Stops after "byte " so that a case can add its number, counted from 1. The number is where the
// bad sequence starts: "ok\x80" gives 3, and the cut-off "\xe3\x81" gives 1, its lead byte, not
// the place where the next byte is wanting.
const std::string kNotUtf8 = "is not valid UTF-8 (byte ";

// The edges stand side by side: \xf4\x8f\xbf\xbf is the last code point and passes,
// \xf4\x90\x80\x80 is one further and fails. U+FFFE and U+FFFF are well-formed UTF-8, so they are
// reported as characters and not by byte. "a\0b" is built with its length 3, since a plain literal
// would end at the NUL and test just "a".
INSTANTIATE_TEST_SUITE_P(
    ExchangeRules, ExchangeTextRule,
    ::testing::Values(TextCase{"", std::nullopt}, TextCase{"plain, \"quoted\" \\ text", std::nullopt},
                      TextCase{"Привет こんにちは 😀 \xf4\x8f\xbf\xbf", std::nullopt},  // up to U+10FFFF
                      TextCase{"tab\t LF\n CR\r NEL\xc2\x85 DEL\x7f", std::nullopt},
                      TextCase{"ok\x80", kNotUtf8 + "3)"},                // a continuation byte alone
                      TextCase{"\xd0", kNotUtf8 + "1)"},                  // cut off at the end
                      TextCase{"\xe3\x81", kNotUtf8 + "1)"},              // cut off at the end
                      TextCase{"\xe3\x41\x81", kNotUtf8 + "1)"},          // a sequence broken by ASCII
                      TextCase{"\xc0\xaf", kNotUtf8 + "1)"},              // overlong, 2 bytes
                      TextCase{"\xe0\x80\xaf", kNotUtf8 + "1)"},          // overlong, 3 bytes
                      TextCase{"\xf0\x80\x80\xaf", kNotUtf8 + "1)"},      // overlong, 4 bytes
                      TextCase{"\xed\xa0\x80", kNotUtf8 + "1)"},          // a surrogate
                      TextCase{"\xf4\x90\x80\x80", kNotUtf8 + "1)"},      // past U+10FFFF
                      TextCase{"\xf8\x88\x80\x80\x80", kNotUtf8 + "1)"},  // a five-byte form
                      TextCase{std::string("a\0b", 3), "holds the character U+0000, which XML cannot carry"},
                      TextCase{"\x01", "holds the character U+0001, which XML cannot carry"},
                      TextCase{"\x0b", "holds the character U+000B, which XML cannot carry"},
                      TextCase{"\x1f", "holds the character U+001F, which XML cannot carry"},
                      TextCase{"\xef\xbf\xbe", "holds the character U+FFFE, which XML cannot carry"},
                      TextCase{"\xef\xbf\xbf", "holds the character U+FFFF, which XML cannot carry"}));

struct ContextCase {
    std::string context;
    std::optional<std::string> script;  // nothing when it is no phrase's context
    // Compared only when script is set, so the refused cases leave it at 0.
    std::uint32_t phraseNumber = 0;
};

class PhraseContextRule : public ::testing::TestWithParam<ContextCase> {};

TEST_P(PhraseContextRule, TakesABareScriptNameAndADecimalPhraseNumber)
{
    const std::optional<PhraseContext> parsed = ParsePhraseContext(GetParam().context);
    // ASSERT and not EXPECT: if one side is empty and the other is not, the test has to stop
    // before the optionals are dereferenced below.
    ASSERT_EQ(parsed.has_value(), GetParam().script.has_value()) << GetParam().context;
    if (!parsed) return;
    EXPECT_EQ(parsed->script, *GetParam().script);
    EXPECT_EQ(parsed->phraseNumber, GetParam().phraseNumber);
    // Formatting must give back the very string that was parsed. This is why "a.scr:017" cannot be
    // accepted: read as 17 it would come back as "a.scr:17", a different context for the same
    // phrase.
    EXPECT_EQ(FormatPhraseContext(parsed->script, parsed->phraseNumber), GetParam().context);
}

// Phrase numbers run from 1 to 4294967295, the largest 32-bit value; 0 and 4294967296 are refused,
// not wrapped or clamped. A script name may hold a blank but no colon, slash or backslash, so
// "a:b.scr:3" fails although its last part is a number, and "." and ".." are refused as names too.
INSTANTIATE_TEST_SUITE_P(
    ExchangeRules, PhraseContextRule,
    ::testing::Values(ContextCase{"a01.scr:17", "a01.scr", 17}, ContextCase{"a:b.scr:3", std::nullopt},
                      ContextCase{"with blank.scr:1", "with blank.scr", 1},
                      ContextCase{"a.scr:4294967295", "a.scr", 4294967295u}, ContextCase{"speaker", std::nullopt},
                      ContextCase{"a.scr", std::nullopt}, ContextCase{"a.scr:", std::nullopt},
                      ContextCase{":5", std::nullopt}, ContextCase{"a.scr:0", std::nullopt},
                      ContextCase{"a.scr:017", std::nullopt}, ContextCase{"a.scr:+1", std::nullopt},
                      ContextCase{"a.scr:-1", std::nullopt}, ContextCase{"a.scr:1x", std::nullopt},
                      ContextCase{"a.scr: 1", std::nullopt}, ContextCase{"a.scr:4294967296", std::nullopt},
                      ContextCase{"dir/a.scr:1", std::nullopt}, ContextCase{"dir\\a.scr:1", std::nullopt},
                      ContextCase{"..:1", std::nullopt}, ContextCase{".:1", std::nullopt}));

TEST(ExchangeFacts, WritesTheFactsAnEntryHasOneALine)
{
    ExchangeEntry entry;
    EXPECT_TRUE(FactLines(entry).empty());
    // The name's own blanks are kept. One blank follows the colon as separator, so this name gives
    // two blanks after "speaker:".
    entry.speaker = " Юки ";
    entry.address = 0xA2F0;
    entry.length = 4294967295u;
    EXPECT_EQ(FactLines(entry),
              (std::vector<std::string>{"speaker:  Юки ", "address: 0x0000a2f0", "length: 4294967295 units"}));
    // A fact that is absent gives no line at all: an empty name, and an address or length without
    // a value. The address is padded to eight lower-case hex digits, so 0xA2F0 above becomes
    // 0x0000a2f0 while this one fills them.
    entry.speaker.clear();
    entry.address = 0xFFFFFFFF;
    entry.length.reset();
    EXPECT_EQ(FactLines(entry), (std::vector<std::string>{"address: 0xffffffff"}));
}

struct FactCase {
    std::string line;
    // An absent number shows as "-", which keeps it apart from a fact that is 0: "length: 0 units"
    // reads as "|-|0".
    std::string read;  // "speaker|address|length" or the problem
};

class ReadFact : public ::testing::TestWithParam<FactCase> {};

TEST_P(ReadFact, TakesTheThreeFactsAndPassesOverOtherLines)
{
    ExchangeEntry entry;
    // The entry starts empty and is filled in place. A line that is no fact returns no problem and
    // leaves the entry as it was, hence "|-|-" for "checked by Anna".
    const std::optional<std::string> problem = ReadFactLine(GetParam().line, entry);
    const auto number = [](const std::optional<std::uint32_t>& value) {
        return value ? std::to_string(*value) : std::string("-");
    };
    EXPECT_EQ(problem ? *problem : entry.speaker + "|" + number(entry.address) + "|" + number(entry.length),
              GetParam().read)
        << GetParam().line;
}

// 0x0000a2f0 is 10*4096 + 2*256 + 15*16 = 41712. The prefix may be 0x or 0X, but the keyword's
// case counts, so "Speaker: X" is passed over as an ordinary note. Just one blank after the colon
// is dropped from a name. Nine hex digits are refused by their count, even where the value would
// be 1.
INSTANTIATE_TEST_SUITE_P(
    ExchangeRules, ReadFact,
    ::testing::Values(FactCase{"speaker: Юки", "Юки|-|-"}, FactCase{"speaker:  two  blanks ", " two  blanks |-|-"},
                      FactCase{"speaker: ", "|-|-"}, FactCase{"address: 0x0000a2f0", "|41712|-"},
                      FactCase{"address: 0XFFFFFFFF", "|4294967295|-"}, FactCase{"address: 0x1", "|1|-"},
                      FactCase{"length: 12 units", "|-|12"}, FactCase{"length: 0 units", "|-|0"},
                      FactCase{"checked by Anna", "|-|-"}, FactCase{"Speaker: X", "|-|-"},
                      FactCase{"address: a2f0", "the address in \"address: a2f0\" is not 0x and 1 to 8 hex digits"},
                      FactCase{"address: 0x", "the address in \"address: 0x\" is not 0x and 1 to 8 hex digits"},
                      FactCase{"address: 0x000000001",
                               "the address in \"address: 0x000000001\" is not 0x and 1 to 8 hex digits"},
                      FactCase{"address: 0x-1", "the address in \"address: 0x-1\" is not 0x and 1 to 8 hex digits"},
                      FactCase{"length: 12", "the length in \"length: 12\" is not a number of units"},
                      FactCase{"length: -1 units", "the length in \"length: -1 units\" is not a number of units"},
                      FactCase{"length:  units", "the length in \"length:  units\" is not a number of units"}));

struct WriteRefusalCase {
    const char* what;
    std::vector<ExchangeEntry> entries;
    std::string refusal;
};

// Fills the fields by position, so a change in the field order of ExchangeEntry must be followed
// here. The context doubles as the location, because writing refuses a phrase in which the two
// differ.
ExchangeEntry Phrase(const std::string& context, const std::string& source = "s", const std::string& target = "")
{
    return {context, context, "", std::nullopt, std::nullopt, source, target, false, {}, 0, {}};
}

// A speaker's original name is kept in source, not in the speaker field, and its location stays
// empty; all speakers share one context.
ExchangeEntry Speaker(const std::string& name)
{
    return {kSpeakerContext, "", "", std::nullopt, std::nullopt, name, "", false, {}, 0, {}};
}

// Takes the entry by value and returns the changed copy, so calls can be nested in a table. It
// names who says a phrase, whereas Speaker() makes an entry for the name itself.
ExchangeEntry WithSpeaker(ExchangeEntry entry, const std::string& speaker)
{
    entry.speaker = speaker;
    return entry;
}

ExchangeEntry AtLocation(ExchangeEntry entry, const std::string& location)
{
    entry.location = location;
    return entry;
}

class WriteRefusal : public ::testing::TestWithParam<ExchangeFormat> {};

TEST_P(WriteRefusal, RefusesEntriesItCouldNotGiveBackNamingTheirContext)
{
    // The same wording is expected of each format. A refusal starts with the context of the entry
    // at fault, even behind a good one, as in the first case. Repeats are numbered from 1: two
    // a.scr:1 around b.scr:1 are entries 1 and 3, and their differing sources do not make them
    // distinct.
    const WriteRefusalCase cases[] = {
        {"a context of neither kind",
         {Phrase("a.scr:1"), Phrase("a.scr")},
         "a.scr: the context \"a.scr\" is neither SCRIPT:PHRASE (as a01.scr:17) nor \"speaker\""},
        {"a location that is not the context",
         {AtLocation(Phrase("a.scr:1"), "a.scr:2")},
         "a.scr:1: the location \"a.scr:2\" is not the context \"a.scr:1\""},
        {"a phrase without location",
         {AtLocation(Phrase("a.scr:1"), "")},
         "a.scr:1: the location \"\" is not the context \"a.scr:1\""},
        {"a speaker with a location",
         {AtLocation(Speaker("x"), "a.scr:1")},
         "speaker: a speaker entry has no location, but this one has \"a.scr:1\""},
        {"a target that is not UTF-8",
         {Phrase("a.scr:1", "s", "\xff")},
         "a.scr:1: the target is not valid UTF-8 (byte 1)"},
        {"a source with a control character",
         {Phrase("a.scr:1", "\x07")},
         "a.scr:1: the source holds the character U+0007, which XML cannot carry"},
        {"a speaker's name over two lines",
         {WithSpeaker(Phrase("a.scr:1"), "a\nb")},
         "a.scr:1: the speaker's name is not one line"},
        {"a speaker's name that ends with a backslash",
         {WithSpeaker(Phrase("a.scr:1"), "a\\")},
         "a.scr:1: the speaker's name ends with a backslash"},
        {"a phrase twice",
         {Phrase("a.scr:1"), Phrase("b.scr:1"), Phrase("a.scr:1", "t")},
         "a.scr:1: a.scr:1 appears twice (entries 1 and 3)"},
        {"a speaker twice",
         {Speaker("x"), Speaker("y"), Speaker("x")},
         "speaker: the speaker \"x\" appears twice (entries 1 and 3)"},
    };
    for (const WriteRefusalCase& refused : cases) {
        EXPECT_EQ(RefusalOf([&] { GetParam().write(refused.entries); }), refused.refusal) << refused.what;
    }
}

TEST_P(WriteRefusal, AcceptsSpeakersWhoseOriginalNamesDiffer)
{
    const std::vector<ExchangeEntry> entries = {Phrase("a.scr:1"), Speaker("x"), Speaker("y")};
    // Both speakers have the same context, so they can be told apart by source alone. Getting
    // three entries back shows that neither was refused as a repeat nor merged with the other.
    EXPECT_EQ(GetParam().read("f", GetParam().write(entries)).size(), 3u);
}

// GoogleTest takes only letters, digits and underscores in a test's name, so the name of a format
// has to keep to these.
INSTANTIATE_TEST_SUITE_P(ExchangeFormats, WriteRefusal, ::testing::ValuesIn(ExchangeFormats()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindExchangeFormat, TakesTheFormatFromTheExtensionInAnyCase)
{
    // No match is a null pointer, turned into "none" here so that a failed lookup compares as a
    // string.
    const auto nameOf = [](const char* file) {
        const ExchangeFormat* format = FindExchangeFormat(file);
        return format ? std::string(format->name) : std::string("none");
    };
    EXPECT_EQ(nameOf("game.po"), "PO");
    EXPECT_EQ(nameOf("GAME.PO"), "PO");
    EXPECT_EQ(nameOf("game.xliff"), "XLIFF");
    EXPECT_EQ(nameOf("game.xlf"), "XLIFF");
    EXPECT_EQ(nameOf("game.Csv"), "CSV");
    // The whole extension has to match, so "pot" is not taken for "po"; a bare "po" is a file name
    // without an extension.
    EXPECT_EQ(nameOf("game.pot"), "none");
    EXPECT_EQ(nameOf("po"), "none");
    EXPECT_EQ(nameOf("game.txt"), "none");
}

}  // namespace
}  // namespace orvane
