// TMX: the exact bytes we write, what we read from our files and from
// translate-toolkit's, the refusals with their lines, and the peers (xmllint,
// translate-toolkit) reading what we write.
#include <gtest/gtest.h>

#include "ExchangePeers.h"
#include "TempDir.h"

#include "exchange/Entry.h"
#include "exchange/tmx/Tmx.h"

#include <nlohmann/json.hpp>

#include <random>

namespace orvane {
namespace {

// The comparison is byte for byte, so attribute order and indentation count too. The CR has to go
// out as &#13; because an XML parser turns a raw CR into LF.
TEST(Tmx, WritesAHeaderAndOneUnitPerPairEscaped)
{
    const std::vector<TmxUnit> units = {{"「はい」", "«Да»", 0}, {"a<b&c\"\r", "x>y", 0}};
    EXPECT_EQ(WriteTmx(units, {"Orvane", "1.2.3"}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<tmx version=\"1.4\">\n"
              "  <header creationtool=\"Orvane\" creationtoolversion=\"1.2.3\" segtype=\"sentence\" o-tmf=\"orvane\" "
              "adminlang=\"en\" srclang=\"ja-JP\" datatype=\"plaintext\"/>\n"
              "  <body>\n"
              "    <tu>\n"
              "      <tuv xml:lang=\"ja-JP\"><seg>「はい」</seg></tuv>\n"
              "      <tuv xml:lang=\"ru-RU\"><seg>«Да»</seg></tuv>\n"
              "    </tu>\n"
              "    <tu>\n"
              "      <tuv xml:lang=\"ja-JP\"><seg>a&lt;b&amp;c&quot;&#13;</seg></tuv>\n"
              "      <tuv xml:lang=\"ru-RU\"><seg>x&gt;y</seg></tuv>\n"
              "    </tu>\n"
              "  </body>\n"
              "</tmx>\n");
}

TEST(Tmx, RefusesATextWithAControlCharacterXmlCannotHold)
{
    // XML 1.0 forbids U+0001 even as a character reference, so escaping cannot rescue it. One such
    // text refuses the whole list, good first unit included.
    const std::vector<TmxUnit> units = {{"ok", "ok", 0}, {"bad\x01", "x", 0}};
    EXPECT_THROW(WriteTmx(units), InputError);
}

// Generated pairs with every kind of character the game's texts hold come
// back as they went.
TEST(Tmx, ReadsBackWhatItWrites)
{
    // The standard fixes the sequence of mt19937 for a given seed, and taking the remainder keeps
    // the choice the same across libraries, so a failing pair comes up again on the next run.
    std::mt19937 random(14);
    // "\\x81" is four plain characters, a backslash and x81, not one byte. "\r\n" would come back
    // as "\n" if the CR were written raw.
    const std::vector<std::string> pieces = {"翔太", "は", "「",   "」", "、",    " ",  "\n",   "&", "<", ">",
                                             "\"",   "'",  "Сёта", "…",  "\\x81", "\t", "\r\n", "ё", "!"};
    std::vector<TmxUnit> units;
    for (int unit = 0; unit < 300; ++unit) {
        // The fixed first letter keeps a text from starting with white space; it may still end
        // with some, which has to survive.
        std::string source = "原";
        std::string target = "П";
        for (int at = 0; at < 12; ++at) source += pieces[random() % pieces.size()];
        for (int at = 0; at < 12; ++at) target += pieces[random() % pieces.size()];
        units.push_back({source, target, 0});
    }
    const std::vector<TmxUnit> read = ReadTmx("round.tmx", WriteTmx(units));
    // The units read carry their line numbers while the generated ones hold 0, so this passes only
    // as long as the equality of TmxUnit leaves the line out.
    EXPECT_EQ(read, units);
}

TEST(Tmx, ReadsTheLanguagesInAnyCaseDropsInlineCodesAndPassesOverHalfUnits)
{
    // ph, bpt and ept lose their content along with the tags, while hi keeps its text. Pairs go by
    // the language of each tuv, so srclang="en" in the header does no harm. The second unit has no
    // Russian side and the third has an empty source, so neither comes back.
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<tmx version=\"1.4\"><header srclang=\"en\"/><body>\n"
        "<tu><tuv xml:lang=\"JA\"><seg>雨<ph>&lt;br/&gt;</ph>だ<hi>よ</hi></seg></tuv>"
        "<tuv xml:lang=\"ru-ru\"><seg>Дождь<bpt i=\"1\">{b}</bpt>!<ept i=\"1\">{/b}</ept></seg></tuv></tu>\n"
        "<tu><tuv lang=\"ja-JP\"><seg>一人</seg></tuv></tu>\n"
        "<tu><tuv xml:lang=\"ja\"><seg></seg></tuv><tuv xml:lang=\"ru\"><seg>Пусто</seg></tuv></tu>\n"
        "</body></tmx>\n";
    const std::vector<TmxUnit> read = ReadTmx("team.tmx", text);
    // An ASSERT, because the lines below index the first element.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].source, "雨だよ");
    EXPECT_EQ(read[0].target, "Дождь!");
    EXPECT_EQ(read[0].line, 3u);
}

TEST(Tmx, RefusesOtherLanguagesAndOtherDocumentsWithTheirLines)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string head = "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header/><body>\n";
    const Case cases[] = {
        {head + "<tu>\n<tuv xml:lang=\"ja\"><seg>a</seg></tuv>\n<tuv "
                "xml:lang=\"fr-FR\"><seg>b</seg></tuv></tu></body></tmx>",
         "team.tmx:5: a segment in \"fr-FR\"; Orvane reads ja or ja-JP to ru or ru-RU"},
        {head + "<tu><tuv><seg>a</seg></tuv></tu></body></tmx>",
         "team.tmx:3: a segment in \"\"; Orvane reads ja or ja-JP to ru or ru-RU"},
        {"<?xml version=\"1.0\"?>\n<xliff/>\n", "team.tmx:2: the document is not TMX: its root is <xliff>"},
        {head + "<tu>\n</body></tmx>", "team.tmx:4: the XML is not well formed: Start-end tags mismatch"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE tmx [\n<!ENTITY a \"b\">]>\n<tmx/>",
         "team.tmx:3: the document declares entities, which a TMX file has no use for"},
    };
    for (const Case& c : cases) {
        try {
            ReadTmx("team.tmx", c.text);
            // Reached only if nothing was thrown; without it a document wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const ExchangeInputError& error) {
            EXPECT_EQ(error.file() + ": " + error.reason(), c.message);
        }
    }
}

// GoogleTest builds a new fixture object for each test, so no two tests share a directory object.
// A test whose peer program is absent skips itself instead of failing.
class TmxPeers : public ::testing::Test {
protected:
    // Writes the file anew on each call and returns its path for a command line. The third pair
    // brings in markup characters and a line break.
    std::string Written()
    {
        const std::vector<TmxUnit> units = {
            {"ありがとう。", "Спасибо.", 0}, {"「翔太、待って！」", "«Сёта, подожди!»", 0}, {"a & b < c", "x\ny", 0}};
        dir_.Write("game.tmx", WriteTmx(units, {"Orvane", "0"}));
        return (dir_ / "game.tmx").string();
    }

    test::TempDir dir_;
};

TEST_F(TmxPeers, XmllintFindsOurFileWellFormed)
{
    const std::optional<std::string> xmllint = test::FindProgram("xmllint");
    if (!xmllint) GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not on PATH";
    const test::CommandResult result = test::RunCommand(*xmllint + " --noout " + test::ShellQuoted(Written()));
    EXPECT_EQ(result.status, 0) << result.err;
    // xmllint can print warnings and still exit with 0, so its error output has to be empty as
    // well.
    EXPECT_EQ(result.err, "");
}

TEST_F(TmxPeers, TranslateToolkitReadsEveryPairIntoAPoCatalogue)
{
    // The probe names the same interpreter that runs the script below; another python3 on PATH
    // might have different modules. A missing interpreter also gives a non-zero status and so a
    // skip.
    if (test::RunCommand("/usr/bin/python3 -c 'import translate.storage.tmx'").status != 0) {
        GTEST_SKIP() << "translate-toolkit is not installed for /usr/bin/python3";
    }
    const test::CommandResult result = test::RunCommand("/usr/bin/python3 " + test::ShellQuoted(ORVANE_TMX_PAIRS) +
                                                        " " + test::ShellQuoted(Written()));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out),
              nlohmann::json::parse(R"([["ありがとう。","Спасибо."],["「翔太、待って！」","«Сёта, подожди!»"],)"
                                    R"(["a & b < c","x\ny"]])"));
}

TEST_F(TmxPeers, WeReadWhatTranslateToolkitsPo2TmxWrites)
{
    const std::optional<std::string> po2tmx = test::FindProgram("po2tmx");
    if (!po2tmx) GTEST_SKIP() << "po2tmx (Debian translate-toolkit) is not on PATH";
    // The entry with the empty msgid is the PO header. It declares the charset and must not turn
    // into a unit, so two pairs are expected from three entries.
    dir_.Write("in.po", std::string("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                    "msgid \"雨だ。\"\nmsgstr \"Дождь.\"\n\nmsgid \"「はい」\"\nmsgstr \"«Да»\"\n"));
    const test::CommandResult result = test::RunCommand(*po2tmx + " --progress=none -l ru-RU --source-language ja-JP " +
                                                        test::ShellQuoted((dir_ / "in.po").string()) + " " +
                                                        test::ShellQuoted((dir_ / "out.tmx").string()));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<TmxUnit> read = ReadTmx("out.tmx", dir_.ReadText("out.tmx"));
    EXPECT_EQ(read, (std::vector<TmxUnit>{{"雨だ。", "Дождь.", 0}, {"「はい」", "«Да»", 0}}));
}

}  // namespace
}  // namespace orvane
