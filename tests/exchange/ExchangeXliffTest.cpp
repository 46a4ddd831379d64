/*
 * Tests the XLIFF writer and reader against one golden document, and the reader alone against
 * documents from other tools and malformed ones. The golden text is used both ways, as the
 * expected output for SmallExport() and as input that must give the same entries back. The foreign
 * and malformed tables mostly wrap a fragment with Document(), which fixes the line numbers they
 * expect. Problems come at two levels, an InputError for the whole file or a message kept in one
 * entry, and RefusalOfRead brings both into one string.
 */
#include "exchange/xliff/Xliff.h"

#include "ExchangeSamples.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace std::string_literals;
using test::Described;
using test::PlacesOf;
using test::RefusalOf;
using test::RefusalOfRead;

// The states of an entry as they are written: a translation has approved="yes" and
// state="translated", a fuzzy one has needs-review-translation and no approved, an untranslated
// one has no target element. The line break and the tab in the second source are literal parts of
// the raw string, so an editor that changes blanks or line ends breaks the test. The CR is written
// as &#13;, since an XML parser would fold a raw CR LF into a line feed. Adding or removing a line
// also moves the places expected further down.
const std::string kSmallExportXliff = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<xliff version="1.2" xmlns="urn:oasis:names:tc:xliff:document:1.2">
  <file original="a01.scr" source-language="ja" target-language="ru" datatype="plaintext">
    <body>
      <trans-unit id="a01.scr:17" approved="yes" xml:space="preserve">
        <source>「こんにちは」</source>
        <target state="translated">«Привет», "друг"</target>
        <note>speaker: Харуто</note>
        <note>address: 0x0000a2f0</note>
        <note>length: 12 units</note>
      </trans-unit>
      <trans-unit id="a01.scr:18" xml:space="preserve">
        <source>Line one
line two	\</source>
        <note>address: 0x0000a31c</note>
        <note>length: 3 units</note>
      </trans-unit>
    </body>
  </file>
  <file original="b02.scr" source-language="ja" target-language="ru" datatype="plaintext">
    <body>
      <trans-unit id="b02.scr:1" xml:space="preserve">
        <source>あ</source>
        <target state="needs-review-translation">А&#13;
Б</target>
        <note>speaker: Юки</note>
        <note>address: 0x00000000</note>
        <note>length: 0 units</note>
      </trans-unit>
    </body>
  </file>
  <file original="speakers" source-language="ja" target-language="ru" datatype="plaintext">
    <body>
      <trans-unit id="speaker:1" approved="yes" xml:space="preserve">
        <source>春人</source>
        <target state="translated">Харуто</target>
        <note>the speaker's original name: 春人</note>
      </trans-unit>
    </body>
  </file>
</xliff>
)XML";

TEST(WriteXliff, WritesTheSmallExportAsXliff12)
{
    EXPECT_EQ(WriteXliff(test::SmallExport()), kSmallExportXliff);
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa". The tests below expect an exact count, which also catches an element written twice.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(WriteXliff, EscapesMarkupInTextsAndAttributes)
{
    std::vector<ExchangeEntry> entries(2);
    // The script's name holds a quote, an ampersand and a less-than sign, and it ends up in two
    // attributes, the file's original and the unit's id. The source already contains "&amp;" as
    // plain text, and the "]]>" that XML does not allow unescaped in character data.
    entries[0] = {
        "q\"&<.scr:2", "q\"&<.scr:2", "", std::nullopt, std::nullopt, "<b>&amp;</b> ]]>", "\"'", false, {}, 0, {}};
    entries[1] = {"speaker", "", "", std::nullopt, std::nullopt, "a\tb\r", "", false, {}, 0, {}};
    const std::string xliff = WriteXliff(entries);
    // Inside an attribute the quote has to be escaped, or it would end the value early.
    EXPECT_EQ(Occurrences(xliff, "<file original=\"q&quot;&amp;&lt;.scr\""), 1u) << xliff;
    EXPECT_EQ(Occurrences(xliff, "<trans-unit id=\"q&quot;&amp;&lt;.scr:2\""), 1u) << xliff;
    // The ampersand of the text's own "&amp;" is escaped again, to "&amp;amp;". Left alone, it
    // would be read back as a bare "&".
    EXPECT_EQ(Occurrences(xliff, "<source>&lt;b&gt;&amp;amp;&lt;/b&gt; ]]&gt;</source>"), 1u) << xliff;
    // Between tags a quote has no special meaning, so both kinds stay as they are here, unlike in
    // the attributes above.
    EXPECT_EQ(Occurrences(xliff, "<target state=\"translated\">\"'</target>"), 1u) << xliff;
    // A tab survives as it is in element text, but a raw CR would be read back as a line feed and
    // so needs its character reference.
    EXPECT_EQ(Occurrences(xliff, "<source>a\tb&#13;</source>"), 1u) << xliff;
}

TEST(WriteXliff, GivesAScriptNamedSpeakersAFileApartFromTheSpeakers)
{
    // The script is called "speakers", the very name under which the writer groups the speaker
    // entries. Grouping by that name alone would put phrases and speakers into one file element,
    // hence the two that are expected. The speaker stands between the two phrases, so the writer
    // also has to gather entries that are not neighbours.
    std::vector<ExchangeEntry> entries(3);
    entries[0] = {"speakers:1", "speakers:1", "", std::nullopt, std::nullopt, "a", "", false, {}, 0, {}};
    entries[1] = {"speaker", "", "", std::nullopt, std::nullopt, "b", "", false, {}, 0, {}};
    entries[2] = {"speakers:2", "speakers:2", "", std::nullopt, std::nullopt, "c", "", false, {}, 0, {}};
    const std::string xliff = WriteXliff(entries);
    EXPECT_EQ(Occurrences(xliff, "<file original=\"speakers\""), 2u) << xliff;
    EXPECT_LT(xliff.find("id=\"speakers:2\""), xliff.find("id=\"speaker\"")) << "a script's entries stay together";
    // Writing groups the entries by file, so the order changes: first, third, second. The contents
    // must still be the same, and the phrases of the script must come back as phrases although
    // their context begins like a speaker's.
    EXPECT_EQ(Described(ReadXliff("x.xliff", xliff)), Described({entries[0], entries[2], entries[1]}));
}

TEST(ReadXliff, ReadsTheSmallExportBackAtTheLineOfEachTransUnit)
{
    const std::vector<ExchangeEntry> entries = ReadXliff("small.xliff", kSmallExportXliff);
    // Described leaves out where an entry was read, because SmallExport() was not read from a
    // file; the places are compared on their own below.
    EXPECT_EQ(Described(entries), Described(test::SmallExport()));
    EXPECT_EQ(PlacesOf(entries),
              (std::vector<std::string>{"small.xliff:5", "small.xliff:12", "small.xliff:22", "small.xliff:34"}));
}

std::string Document(const std::string& body, const std::string& root = "<xliff version=\"1.2\">")
{
    return root + "\n<file original=\"a.scr\"><body>\n" + body + "\n</body></file></xliff>\n";
}

// What translation tools write that our writer does not.
struct ForeignXliffCase {
    const char* what;
    std::string xliff;
    std::vector<std::string> entries;  // "context|source|target|fuzzy|speaker|line"
};

// Leaves out the location that test::Brief prints. That function is not among the using
// declarations above, so the plain name means this one here.
std::vector<std::string> Brief(const std::vector<ExchangeEntry>& entries)
{
    std::vector<std::string> brief;
    for (const ExchangeEntry& entry : entries) {
        brief.push_back(entry.context + "|" + entry.source + "|" + entry.target + "|" + (entry.fuzzy ? "fuzzy" : "") +
                        "|" + entry.speaker + "|" + std::to_string(entry.line));
    }
    return brief;
}

// How the cases settle a target's standing: approved comes first, so "yes" makes even
// needs-review-translation a finished text and "no" makes even translated fuzzy. Without it, a
// missing state, final and signed-off are finished, while needs-review-adaptation and needs-l10n
// are fuzzy. A new or needs-translation target that equals its source is dropped as not yet
// translated; a needs-translation target t for the source s is kept, and is not fuzzy unless
// approved is "no".
class ReadForeignXliff : public ::testing::TestWithParam<ForeignXliffCase> {};

TEST_P(ReadForeignXliff, ReadsTheTransUnitsAsATranslationToolMeansThem)
{
    // Text is compared after XML has been resolved. In the case with blanks, the target "
    // a\r\nb&#13;\n" comes back as " a\nb\r\n": the raw CR LF is folded into a line feed, but the
    // CR given as a reference stays in front of its line feed. A source of two blanks remains two
    // blanks, and text inside nested mrk elements is joined to what surrounds it.
    EXPECT_EQ(Brief(ReadXliff("in.xlf", GetParam().xliff)), GetParam().entries) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    ExchangeXliff, ReadForeignXliff,
    ::testing::Values(
        ForeignXliffCase{
            "states: none, final, signed-off, needs-review-adaptation, needs-l10n",
            Document(
                "<trans-unit id=\"a.scr:1\"><source>s</source><target>t1</target></trans-unit>\n"
                "<trans-unit id=\"a.scr:2\"><source>s</source><target state=\"final\">t2</target></trans-unit>\n"
                "<trans-unit id=\"a.scr:3\"><source>s</source><target state=\"signed-off\">t3</target></trans-unit>\n"
                "<trans-unit id=\"a.scr:4\"><source>s</source><target "
                "state=\"needs-review-adaptation\">t4</target></trans-unit>\n"
                "<trans-unit id=\"a.scr:5\"><source>s</source><target state=\"needs-l10n\">t5</target></trans-unit>"),
            {"a.scr:1|s|t1|||3", "a.scr:2|s|t2|||4", "a.scr:3|s|t3|||5", "a.scr:4|s|t4|fuzzy||6",
             "a.scr:5|s|t5|fuzzy||7"}},
        ForeignXliffCase{
            "new and needs-translation targets that are still the source are no translation; "
            "changed in place (as OmegaT does), they are",
            Document("<trans-unit id=\"a.scr:1\"><source>s</source><target state=\"new\">s</target></trans-unit>\n"
                     "<trans-unit id=\"a.scr:2\"><source>s</source><target "
                     "state=\"needs-translation\">s</target></trans-unit>\n"
                     "<trans-unit id=\"a.scr:3\"><source>s</source><target "
                     "state=\"needs-translation\">t</target></trans-unit>"),
            {"a.scr:1|s||||3", "a.scr:2|s||||4", "a.scr:3|s|t|||5"}},
        ForeignXliffCase{"approved=\"yes\" is translated whatever the state; approved=\"no\" is fuzzy",
                         Document("<trans-unit id=\"a.scr:1\" approved=\"yes\"><source>s</source><target "
                                  "state=\"needs-review-translation\">t</target></trans-unit>\n"
                                  "<trans-unit id=\"a.scr:2\" approved=\"no\"><source>s</source><target "
                                  "state=\"translated\">t</target></trans-unit>\n"
                                  "<trans-unit id=\"a.scr:3\" approved=\"no\"><source>s</source><target "
                                  "state=\"needs-translation\">t</target></trans-unit>"),
                         {"a.scr:1|s|t|||3", "a.scr:2|s|t|fuzzy||4", "a.scr:3|s|t|fuzzy||5"}},
        ForeignXliffCase{
            "po2xliff: numbered ids, the reference in a context group, the gettext header passed over",
            Document("<trans-unit id=\"1\" restype=\"x-gettext-domain-header\"><source>H: v</source></trans-unit>\n"
                     "<trans-unit id=\"2\"><source>s</source><target>t</target><context-group name=\"po-reference\" "
                     "purpose=\"location\"><context context-type=\"sourcefile\">a.scr</context><context "
                     "context-type=\"linenumber\">7</context></context-group></trans-unit>\n"
                     "<trans-unit id=\"3\"><source>Юки</source><context-group><context "
                     "context-type=\"sourcefile\">speaker</context></context-group></trans-unit>"),
            {"a.scr:7|s|t|||4", "speaker|Юки||||5"}},
        ForeignXliffCase{
            "speakers' ids speaker:N and a note naming the phrase",
            Document("<trans-unit id=\"speaker:12\"><source>Юки</source></trans-unit>\n"
                     "<trans-unit id=\"u9\"><source>s</source><note>from the game\nb.scr:4</note></trans-unit>"),
            {"speaker|Юки||||3", "b.scr:4|s||||4"}},
        ForeignXliffCase{"trans-units in groups within groups, in document order",
                         Document("<group id=\"g\"><trans-unit id=\"a.scr:2\"><source>x</source></trans-unit>\n"
                                  "<group><trans-unit id=\"a.scr:1\"><source>y</source></trans-unit></group></group>\n"
                                  "<trans-unit id=\"speaker\"><source>z</source></trans-unit>"),
                         {"a.scr:2|x||||3", "a.scr:1|y||||4", "speaker|z||||5"}},
        ForeignXliffCase{
            "a namespace prefix, a header, a byte-order mark and another file",
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<x:xliff xmlns:x=\"urn:oasis:names:tc:xliff:document:1.2\" "
            "version=\"1.2\">\n<x:file original=\"a.scr\"><x:header><x:note>tool</x:note></x:header>\n"
            "<x:body><x:trans-unit id=\"a.scr:1\"><x:source>s</x:source><x:target>t</x:target>"
            "</x:trans-unit></x:body></x:file>\n<x:file original=\"b.scr\"><x:body>\n"
            "<x:trans-unit id=\"b.scr:1\"><x:source>u</x:source></x:trans-unit></x:body></x:file></x:xliff>",
            {"a.scr:1|s|t|||4", "b.scr:1|u||||6"}},
        ForeignXliffCase{"segment marks, CDATA, entities and character references give their text",
                         Document("<trans-unit id=\"a.scr:1\"><source><![CDATA[<&>]]> &lt;&#x41;&#66;</source>"
                                  "<target><mrk mtype=\"seg\" mid=\"1\">Да, <mrk mtype=\"x\">да</mrk></mrk>!</target>"
                                  "</trans-unit>"),
                         {"a.scr:1|<&> <AB|Да, да!|||3"}},
        ForeignXliffCase{
            "blanks are kept, even alone; raw CR LF is a line feed in XML, &#13; a CR",
            Document("<trans-unit id=\"a.scr:1\">\n  <source>  </source>\n  <target> a\r\nb&#13;\n</target>\n"
                     "</trans-unit>"),
            {"a.scr:1|  | a\nb\r\n|||3"}},
        ForeignXliffCase{"notes a tool adds are passed over; the facts are read",
                         Document("<trans-unit id=\"a.scr:1\"><source>s</source><note from=\"Anna\">check this</note>"
                                  "<note>speaker: Юки</note></trans-unit>"),
                         {"a.scr:1|s|||Юки|3"}},
        ForeignXliffCase{
            "an empty target and a fuzzy mark without a target are no translation",
            Document("<trans-unit id=\"a.scr:1\"><source>s</source><target/></trans-unit>\n"
                     "<trans-unit id=\"a.scr:2\"><source>s</source><target state=\"needs-review-translation\">"
                     "</target></trans-unit>"),
            {"a.scr:1|s||||3", "a.scr:2|s||||4"}},
        ForeignXliffCase{
            "XLIFF 1.1",
            Document("<trans-unit id=\"a.scr:1\"><source>s</source></trans-unit>", "<xliff version=\"1.1\">"),
            {"a.scr:1|s||||3"}}));

struct MalformedXliffCase {
    const char* what;
    std::string xliff;
    // Starts with "bad.xlf:LINE" when the file is refused whole and with "entry bad.xlf:LINE" when
    // one entry carries the problem; the case that must be accepted expects "no refusal".
    std::string refusal;
};

class ReadMalformedXliff : public ::testing::TestWithParam<MalformedXliffCase> {};

TEST_P(ReadMalformedXliff, RefusesTheDocumentNamingItsLine)
{
    // RefusalOfRead looks at the thrown error and at the entries' problems alike, so a case also
    // fails when the fault is reported at the wrong level.
    EXPECT_EQ(RefusalOfRead([&] { return ReadXliff("bad.xlf", GetParam().xliff); }), GetParam().refusal)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    ExchangeXliff, ReadMalformedXliff,
    ::testing::Values(
        MalformedXliffCase{"tags that do not match", Document("<trans-unit id=\"a.scr:1\">\n<source>s</target>"),
                           "bad.xlf:4: the XML is not well formed: Start-end tags mismatch"},
        MalformedXliffCase{"no document at all", "",
                           "bad.xlf:1: the XML is not well formed: No document element found"},
        MalformedXliffCase{"another root", "<?xml version=\"1.0\"?>\n<html/>",
                           "bad.xlf:2: the document is not XLIFF: its root is <html>"},
        MalformedXliffCase{"XLIFF 2.0", "<xliff version=\"2.0\"/>",
                           "bad.xlf:1: XLIFF version \"2.0\" is not read; Orvane reads XLIFF 1.2"},
        MalformedXliffCase{
            "a trans-unit without id", Document("<trans-unit><source>s</source></trans-unit>"),
            "entry bad.xlf:3: a trans-unit without an id, and no context group or note names its phrase"},
        MalformedXliffCase{"a trans-unit without source", Document("<trans-unit id=\"a.scr:1\">\n</trans-unit>"),
                           "entry bad.xlf:3: the trans-unit has no <source>"},
        MalformedXliffCase{
            "inline markup in a target",
            Document("<trans-unit id=\"a.scr:1\"><source>s</source>\n<target>a <g id=\"1\">b</g></target>"
                     "</trans-unit>"),
            "entry bad.xlf:3: <target> holds <g> markup, but Orvane's texts are plain"},
        MalformedXliffCase{"an external entity declared in a DOCTYPE",
                           "<?xml version=\"1.0\"?>\n<!DOCTYPE xliff [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n" +
                               Document("<trans-unit id=\"a.scr:1\"><source>s</source><target>&xxe;</target>"
                                        "</trans-unit>"),
                           "bad.xlf:2: a DOCTYPE declaration, which is not read: it may declare entities"},
        MalformedXliffCase{"a reference to an entity never declared",
                           Document("<trans-unit id=\"a.scr:1\"><source>s</source>\n<target>a&nbsp;b</target>"
                                    "</trans-unit>"),
                           "bad.xlf:4: the entity reference \"&nbsp;\", which is not one of XML's own (amp, lt, gt, "
                           "quot, apos); entities are not read"},
        MalformedXliffCase{"XML's own entities and character references, in a comment and CDATA anything",
                           Document("<!-- &xxe; --><trans-unit id=\"a.scr:1\"><source>&lt;&amp;&#x41;</source>"
                                    "<target><![CDATA[&xxe;]]></target></trans-unit>"),
                           "no refusal"},
        MalformedXliffCase{"a reference to NUL",
                           Document("<trans-unit id=\"a.scr:1\">\n<source>a&#x0000;</source></trans-unit>"),
                           "bad.xlf:4: a NUL character, which XML forbids"},
        MalformedXliffCase{"a raw NUL byte", Document("<trans-unit id=\"a.scr:1\"><source>a\0</source></trans-unit>"s),
                           "bad.xlf:3: a NUL character, which XML forbids"},
        MalformedXliffCase{"a reference to a control character",
                           Document("<trans-unit id=\"a.scr:1\"><source>a&#1;</source></trans-unit>"),
                           "entry bad.xlf:3: the source holds the character U+0001, which XML cannot carry"},
        MalformedXliffCase{
            "a reference to a surrogate",
            Document("<trans-unit id=\"a.scr:1\"><source>s</source><target>&#xD800;</target></trans-unit>"),
            "entry bad.xlf:3: the target is not valid UTF-8 (byte 1)"},
        MalformedXliffCase{
            "bytes that are not UTF-8",
            Document("<trans-unit id=\"a.scr:1\"><source>s</source><note>speaker: \xff</note></trans-unit>"),
            "entry bad.xlf:3: the speaker is not valid UTF-8 (byte 1)"},
        MalformedXliffCase{
            "an id that is no context", Document("<trans-unit id=\"17\"><source>s</source></trans-unit>"),
            "entry bad.xlf:3: the trans-unit's id \"17\" is not SCRIPT:PHRASE (as a01.scr:17) or a speaker's, and no "
            "context group or note names one"},
        MalformedXliffCase{"a length note that is not a number",
                           Document("<trans-unit id=\"a.scr:1\"><source>s</source>\n<note>length: many units</note>"
                                    "</trans-unit>"),
                           "entry bad.xlf:3: the length in \"length: many units\" is not a number of units"}));

}  // namespace
}  // namespace orvane
