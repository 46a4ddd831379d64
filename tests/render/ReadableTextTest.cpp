#include "render/ReadableText.h"

#include "Hex.h"
#include "base/TextConverter.h"
#include "render/CyrillicMap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane {
namespace {

using test::Hex;

std::string AsText(const Bytes& bytes)
{
    return ToString(bytes);
}

// Every code of code page 932 that the system converter reads as one
// character and writes back as the same bytes, with that character in UTF-8.
struct RoundTrip {
    Bytes code;
    std::string character;
};

std::vector<RoundTrip> RoundTrippingCodes()
{
    TextConverter toUtf8("UTF-8", "CP932");
    TextConverter toCodePage("CP932", "UTF-8");
    std::vector<RoundTrip> codes;
    auto consider = [&](Bytes code) {
        const std::optional<std::string> character = toUtf8.Convert(AsText(code));
        if (!character || character->empty()) return;
        const std::optional<std::string> back = toCodePage.Convert(*character);
        if (back && *back == AsText(code)) codes.push_back({std::move(code), *character});
    };
    for (int single = 0x01; single < 0x100; ++single) consider({static_cast<std::uint8_t>(single)});
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            consider({static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)});
        }
    }
    return codes;
}

TEST(ReadableText, ReadsEveryRoundTrippingCodeOfCodePage932AsTheSystemConverterDoes)
{
    const std::vector<RoundTrip> codes = RoundTrippingCodes();
    ASSERT_GT(codes.size(), 7000u);
    std::size_t readByTheLetterRule = 0;
    for (const RoundTrip& code : codes) {
        EXPECT_EQ(ReadableOriginalText(code.code), code.character) << test::ToHex(code.code);
        // The page reads a unit as letters when its first byte is one; every
        // other code reads on the page as it does in the original.
        if (IsCyrillicByte(code.code[0])) {
            ++readByTheLetterRule;
        } else {
            EXPECT_EQ(ReadableText(code.code), code.character) << test::ToHex(code.code);
        }
    }
    EXPECT_GT(readByTheLetterRule, 0u);
}

struct Reading {
    const char* what;
    const char* stored;
    const char* page;      // ReadableText
    const char* original;  // ReadableOriginalText
};

class Readings : public ::testing::TestWithParam<Reading> {};

TEST_P(Readings, ShowTheRunAsThePageAndAsTheOriginal)
{
    const Bytes stored = Hex(GetParam().stored);
    EXPECT_EQ(ReadableText(stored), GetParam().page);
    EXPECT_EQ(ReadableOriginalText(stored), GetParam().original);
}

INSTANTIATE_TEST_SUITE_P(
    ReadableText, Readings,
    ::testing::Values(
        Reading{"Cyrillic units", "cf f0 e8 e2 e5 f2", "Привет", "ﾏ\uE0A7粢\\xF2"},
        Reading{"both yo and ya", "a8 b8 c0 ff", "ЁёАя", "ｨｸﾀ\\xFF"},
        Reading{"a letter followed by a comma shows alone", "c4 2c", "Д", "ﾄ,"},
        Reading{"a letter followed by a blank shows alone", "'[ Ab] : ' c0 20", "[ Ab] : А", "[ Ab] : ﾀ "},
        Reading{"Shift-JIS and ASCII units", "82 a0 41 42", "あAB", "あAB"},
        Reading{"a kanji led by 0xE0 reads as letters on the page", "e0 9f", "а", "燹"},
        Reading{"a blank before ya leaves ya rejected", "20 ff", " \\xFF", " \\xFF"},
        // " в" + "ок": the letter's byte becomes the lead of a Shift-JIS code
        // with the first byte of the next unit's page bytes.
        Reading{"a blank-led unit ending in a letter", "20 e2 ee ea", " 邃\\x80к", " 粽\\xEA"},
        Reading{"a lone lead byte", "82", "\\x82", "\\x82"},
        Reading{"a lead byte whose trail byte it does not take", "82 0a 85 40", "\\x82\n\\x85@", "\\x82\n\\x85@"},
        Reading{"bytes no code page 932 reading has", "80 a0", "\\x80\\xA0", "\\x80\\xA0"},
        Reading{"zero bytes show nothing", "41 00 00 42", "AB", "AB"}, Reading{"an empty run", "", "", ""}));

TEST(ReadableText, ReadsATypedSentenceAsThePageShowsIt)
{
    // "Я на вокзале, а ты где?" stored as typed, padded to whole units.
    const Bytes stored = Hex("df 20 ed e0 20 e2 ee ea e7 e0 eb e5 2c 20 e0 20 f2 fb 20 e3 e4 e5 3f 20");
    EXPECT_EQ(ReadableText(stored), "Яна 邃\\x80кзале, аты 繖tе? ");
}

TEST(ReadPagePieces, PutsEachPieceDownToTheUnitThatShowsIt)
{
    const struct {
        const char* stored;
        std::vector<std::size_t> units;
    } cases[] = {
        {"c4 e0 41 42", {0, 0, 1, 1}},
        {"c4 2c 82 a0", {0, 1}},
        {"00 41 c4 e0", {0, 1, 1}},
        // The unit "ок" is entered in the middle of the code the blank-led
        // unit began: what it shows is the blank-led unit's doing, up to "за",
        // which starts cleanly.
        {"20 e2 ee ea e7 e0", {0, 0, 0, 0, 2, 2}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> units;
        for (const PagePiece& piece : ReadPagePieces(Hex(c.stored))) units.push_back(piece.unit);
        EXPECT_EQ(units, c.units) << c.stored;
    }
}

TEST(ReadPagePieces, MarksRejectedBytesAndKeepsTheirValue)
{
    const std::vector<PagePiece> pieces = ReadPagePieces(Hex("20 ff"));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].character, U' ');
    EXPECT_FALSE(pieces[0].rejected);
    EXPECT_EQ(pieces[1].character, 0xFFu);
    EXPECT_TRUE(pieces[1].rejected);
}

}  // namespace
}  // namespace orvane
