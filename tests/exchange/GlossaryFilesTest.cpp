// glossary.csv and TBX termbases.
#include <gtest/gtest.h>

#include "exchange/Entry.h"
#include "exchange/glossary/GlossaryFiles.h"

namespace orvane {
namespace {

// Records end in CRLF, yet the bare LF inside the note goes out unchanged between its quotes, so a
// line break in a field is not a record's end.
TEST(GlossaryCsv, WritesTheHeaderAndQuotesOnlyWhatNeedsIt)
{
    const Glossary glossary = {{"翔太", "Сёта", ""}, {"駅前", "у станции, на площади", "он сказал \"так\"\nвот"}};
    EXPECT_EQ(WriteGlossaryCsv(glossary),
              "term,translation,note\r\n"
              "翔太,Сёта,\r\n"
              "駅前,\"у станции, на площади\",\"он сказал \"\"так\"\"\nвот\"\r\n");
    // Equality after the round trip covers the empty note, the comma, the doubled quotes and the
    // embedded LF.
    EXPECT_EQ(ReadGlossaryCsv("glossary.csv", WriteGlossaryCsv(glossary)), glossary);
    EXPECT_EQ(WriteGlossaryCsv({}), "term,translation,note\r\n");
}

TEST(GlossaryCsv, ReadsColumnsInAnyOrderAndCaseWithoutANoteColumn)
{
    // The byte order mark touches the first column name, so it must be dropped or "Translation"
    // would not be found. The blank line is passed over instead of being refused as too few
    // fields, and the row with an empty term gives no entry.
    const std::string text =
        "\xEF\xBB\xBFTranslation,Extra,TERM\n"
        "Сёта,x,翔太\n"
        "\n"
        "Пусто,y,\n"
        "Тихиро,z,千尋\n";
    EXPECT_EQ(ReadGlossaryCsv("glossary.csv", text), (Glossary{{"翔太", "Сёта", ""}, {"千尋", "Тихиро", ""}}));
    // Text with no header at all is an empty glossary, unlike a header that lacks a column, which
    // is refused.
    EXPECT_EQ(ReadGlossaryCsv("glossary.csv", ""), Glossary{});
}

TEST(GlossaryCsv, RefusesBrokenFilesWithTheirLines)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // For the unclosed quote the reported line is 2, where the field opens, although the field
    // runs on past the CRLF to the end of the text.
    const Case cases[] = {
        {"term,note\r\nx,y\r\n", "glossary.csv:1: the header needs the columns term and translation"},
        {"term,translation,note\r\na,b\r\n", "glossary.csv:2: 2 fields where the header has 3"},
        {"term,translation,note\r\na,\"b\r\n", "glossary.csv:2: a quoted field is never closed"},
        {"term,translation,note\r\na,\"b\"c,\r\n", "glossary.csv:2: text follows a quoted field"},
        {"term,translation,note\r\na,b\rc,\r\n", "glossary.csv:2: a CR without an LF"},
    };
    for (const Case& c : cases) {
        try {
            ReadGlossaryCsv("glossary.csv", c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const ExchangeInputError& error) {
            EXPECT_EQ(error.file() + ": " + error.reason(), c.message);
        }
    }
}

TEST(Tbx, PairsEveryJapaneseTermWithEveryRussianOneOfAnEntry)
{
    // One Japanese and two Russian terms give 1 x 2 = 2 pairs, both with the entry's definition as
    // note. The English term is ignored, and c2 gives nothing as it has no Russian side.
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<martif type="TBX-Basic" xml:lang="en">
 <text><body>
  <termEntry id="c1">
   <descrip type="definition">the hero</descrip>
   <langSet xml:lang="ja-JP"><tig><term>翔太</term></tig></langSet>
   <langSet xml:lang="en"><tig><term>Shota</term></tig></langSet>
   <langSet xml:lang="RU"><tig><term>Сёта</term></tig><ntig><termGrp><term>Шота</term></termGrp></ntig></langSet>
  </termEntry>
  <termEntry id="c2">
   <langSet xml:lang="ja"><tig><term>駅前</term></tig></langSet>
  </termEntry>
 </body></text>
</martif>
)";
    EXPECT_EQ(ReadTbx("terms.tbx", text), (Glossary{{"翔太", "Сёта", "the hero"}, {"翔太", "Шота", "the hero"}}));
    const std::string tbx3 = R"(<tbx type="TBX-Core" xmlns="urn:iso:std:iso:30042:ed-2"><text><body>
<conceptEntry id="1"><langSec xml:lang="ja"><termSec><term>千尋</term></termSec></langSec>
<langSec xml:lang="ru"><termSec><term>Тихиро</term></termSec></langSec></conceptEntry></body></text></tbx>)";
    EXPECT_EQ(ReadTbx("terms.tbx", tbx3), (Glossary{{"千尋", "Тихиро", ""}}));
}

TEST(Tbx, RefusesWhatIsNotATermbase)
{
    EXPECT_THROW(ReadTbx("terms.tbx", "<martif><text><body/></text></martif>"), ExchangeInputError);
    EXPECT_THROW(ReadTbx("terms.tbx", "<martif><text>"), ExchangeInputError);
    EXPECT_THROW(ReadTbx("terms.tbx", "<!DOCTYPE m [<!ENTITY x \"y\">]><martif/>"), ExchangeInputError);
}

}  // namespace
}  // namespace orvane
