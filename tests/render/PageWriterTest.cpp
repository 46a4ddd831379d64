/*
 * Renders small hand-made scripts and compares the pages with their exact text, which fixes the
 * line heads, the link and picture tags and the codes written for Cyrillic bytes. Script bytes
 * come from Hex, go through Page and come back as a string; Raw builds expected text with zero or
 * high bytes. The table of Cyrillic codes is also checked entry by entry against iconv.
 */
#include "render/PageWriter.h"
#include "render/CyrillicMap.h"

#include "Hex.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace orvane {
namespace {

using test::Hex;

template <std::size_t N>
std::string Raw(const char (&text)[N])
{
    // The explicit length keeps zero bytes inside the literal, where a plain C string would end; N
    // - 1 drops only the terminator, so "\x84\x44\x00\x00" gives four bytes.
    return std::string(text, N - 1);
}

std::string Page(const Bytes& script, PageOptions options = {})
{
    return ToString(RenderPage(script, options));
}

// A run, a Goto link, a picture with a 7-byte name and a Call link.
const Bytes kMixedScript = Hex("00 82 a0 ff 03 00 'b02.scr' ff 00 23 00 'bg1.bmp' ff ff 04 00 'c1.scr' ff 00");
// Each address is the offset of the instruction's first byte: the run takes 4 bytes, the Goto link
// 11 and the picture 11, which gives 0, 4, 0x0f and 0x1a.
const std::string kRun = Raw("<br>00000000: \x82\xa0");
const std::string kGoto = "<br>00000004: Goto <a href=b02.htm>b02.scr</a>";
const std::string kPicture = "<br>0000000f: <img src=bg1.jpg >";
const std::string kCall = "<br>0000001a: Call <a href=c1.htm>c1.scr</a>";

TEST(PageWriter, AnchorModeChoosesLinksAndPictures)
{
    const struct {
        std::uint8_t anchorMode;
        std::string page;
    } cases[] = {
        {1, kRun},
        {2, kRun + kPicture},
        {3, kRun + kGoto + kCall},
        {4, kRun + kGoto + kPicture + kCall},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Page(kMixedScript, {c.anchorMode, 1, "0"}), c.page) << "anchor mode " << int(c.anchorMode);
    }
}

TEST(PageWriter, AScriptWithNothingToShowGivesAnEmptyPage)
{
    EXPECT_EQ(Page(Hex("")), "");
    // The 0x13 names address 12, so the zero byte there counts as a table without entries and not
    // as the start of a run.
    EXPECT_EQ(Page(Hex("01 00 00 00 00 22 13 ff 0c 00 00 00 00")), "");
}

TEST(PageWriter, LinkAtAHighAddressKeepsItsExtensionInTheText)
{
    Bytes script(0x1A2B, 0x22);  // one-byte instructions that render nothing
    const Bytes link = Hex("03 00 'b02.scr' ff 00");
    script.insert(script.end(), link.begin(), link.end());
    EXPECT_EQ(Page(script), "<br>00001a2b: Goto <a href=b02.htm>b02.scr</a>");
}

TEST(PageWriter, PictureNamesGetTheChosenExtensionAndHeight)
{
    // Names of odd length get a blank after the extension, as in "bg1.gif ", and names of even
    // length do not. The height is treated as text: "0" leaves the attribute out, while "00" and "
    // 12 " are written as given.
    const struct {
        const char* script;
        PageOptions options;
        const char* page;
    } cases[] = {
        {"23 00 'bg01.bmp' ff ff", {4, 2, "0"}, "<br>00000000: <img src=bg01.png>"},
        {"23 00 'bg1.bmp' ff ff", {4, 3, "0"}, "<br>00000000: <img src=bg1.gif >"},
        {"23 00 'bg01.jpg' ff ff", {4, 4, "480"}, "<br>00000000: <img src=bg01.bmp height=480>"},
        {"23 00 'bg1.jpg' ff ff", {2, 1, "00"}, "<br>00000000: <img src=bg1.jpg  height=00>"},
        {"23 00 'bg1.jpg' ff ff", {2, 1, " 12 "}, "<br>00000000: <img src=bg1.jpg  height= 12 >"},
        {"23 00 'a.jpg' ff ff", {2, 9, "0"}, "<br>00000000: <img src=a.jpg >"},
    };
    for (const auto& c : cases) EXPECT_EQ(Page(Hex(c.script), c.options), c.page) << c.script;
}

TEST(PageWriter, CyrillicUnitsAreWrittenAsShiftJis)
{
    const struct {
        const char* what;
        const char* run;
        std::string text;
    } cases[] = {
        {"two letters", "c4 e0", Raw("\x84\x44\x84\x70")},
        {"a letter and a comma", "c4 2c", Raw("\x84\x44\x00\x00")},
        {"a blank and ya", "20 ff", Raw("\x20\xff")},
        {"yo in both cases", "a8 b8", Raw("\x84\x46\x84\x76")},
        {"a Shift-JIS lead byte in the Cyrillic set", "e0 9f", Raw("\x84\x70\x00\x00")},
        {"Shift-JIS text stays as it is", "82 a0 88 9f", Raw("\x82\xa0\x88\x9f")},
    };
    for (const auto& c : cases) {
        // A run is read in units of two bytes, so in "20 ff" the 0xFF belongs to the text and only
        // the one appended here ends the run.
        const Bytes script = Hex(std::string("00 ") + c.run + " ff");
        EXPECT_EQ(Page(script), "<br>00000000: " + c.text) << c.what;
    }
}

TEST(CyrillicMap, AgreesWithTheSystemConverter)
{
    iconv_t converter = iconv_open("SHIFT_JIS", "WINDOWS-1251");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    const CyrillicMap& map = GetCyrillicMap();
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        if (!IsCyrillicByte(byte)) {
            EXPECT_EQ(map[byte].high, 0) << value;
            EXPECT_EQ(map[byte].low, 0) << value;
            continue;
        }
        // iconv moves both pointers and lowers both counts, so they are set up anew for each byte;
        // what is missing from outLeft afterwards is the number of bytes written.
        char in[1] = {static_cast<char>(byte)};
        char out[4] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << value;
        ASSERT_EQ(sizeof out - outLeft, 2u) << value;
        EXPECT_EQ(map[byte].high, static_cast<std::uint8_t>(out[0])) << value;
        EXPECT_EQ(map[byte].low, static_cast<std::uint8_t>(out[1])) << value;
    }
    iconv_close(converter);
}

TEST(PageWriter, APageMayOutgrowTheBuffer)
{
    // A script of Cyrillic runs renders to nearly twice its size.
    Bytes script;
    const std::size_t runs = 2000;
    for (std::size_t run = 0; run < runs; ++run) {
        script.push_back(0x00);
        for (int unit = 0; unit < 70; ++unit) script.insert(script.end(), {0xC4, 0xE0});
        script.push_back(0xFF);
    }
    ASSERT_LE(script.size(), kBufferCapacity);
    const Bytes page = RenderPage(script, {});
    // A run of 142 script bytes becomes 14 + 280 = 294 page bytes, so 284,000 bytes, which fit the
    // buffer, render to 588,000, which do not.
    EXPECT_EQ(page.size(), runs * (14 + 70 * 4));
    EXPECT_GT(page.size(), kBufferCapacity);
}

TEST(PageWriter, NamesThePageAfterTheScriptsLastDot)
{
    EXPECT_EQ(PageFileName("a01.scr"), "a01.htm");
    EXPECT_EQ(PageFileName("a.b.scr"), "a.b.htm");
}

}  // namespace
}  // namespace orvane
