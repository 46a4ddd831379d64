/*
 * Checks the settings file from its exact written form down to the number and line parsing below
 * it. FormatSettings and ParseSettings are tested on bytes in memory, WriteSettings and
 * ReadSettings on a file in a temporary folder. A read returns a status together with settings,
 * and those settings differ by outcome: values read so far, initial options or defaults. The last
 * tests cover ParseInteger and TextLineReader on their own.
 */
#include "shell/Settings.h"
#include "base/TextLines.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::TempDir;

// Values are recognised by their order, not by the comment lines above them. The blanks around 480
// are deliberate: the last value is kept as text, so they must survive writing and reading.
const std::string kWritten =
    ";[Orlisk Ini File]\r\n"
    ";[Changes Must be done before starting the program!]\r\n"
    ";[Main Form Width]\r\n"
    "800\r\n"
    ";[Main Form Height]\r\n"
    "600\r\n"
    ";[Browser Height]\r\n"
    "300\r\n"
    ";[Anchor settings (1=nothing, 2=no <a>, 3=no img, 4=All)]\r\n"
    "3\r\n"
    ";[Img ext (1=jpg, 2=png, 3=gif, 4=bmp)]\r\n"
    "2\r\n"
    ";[Img Max Height (0=no max)]\r\n"
    " 480 \r\n";

TEST(Settings, WritesExactlyTheFourteenLines)
{
    const Settings settings{{800, 600, 300}, {3, 2, " 480 "}};
    EXPECT_EQ(ToString(FormatSettings(settings)), kWritten);
}

TEST(Settings, ReadsWhatItWrites)
{
    const SettingsReadResult read = ParseSettings(AsBytes(kWritten));
    EXPECT_EQ(read.status, SettingsStatus::Read);
    EXPECT_EQ(read.settings.windowSizes.width, 800);
    EXPECT_EQ(read.settings.windowSizes.height, 600);
    EXPECT_EQ(read.settings.windowSizes.browserHeight, 300);
    EXPECT_EQ(read.settings.pageOptions, (PageOptions{3, 2, " 480 "}));
}

TEST(Settings, ValueLinesAloneOrAmongCommentsAndEmptyLines)
{
    // Six values are expected: three sizes, two option numbers and the last value as text. Widths
    // below 400 and heights below 360 are raised to those limits. Option numbers are cut to their
    // low byte: 258 is 0x102 and gives 2, -255 ends in the byte 0x01 and gives 1. The literal with
    // 0x1a is split because a hex escape would otherwise take the following 9 as one more digit.
    const struct {
        const char* what;
        const char* text;
        PageOptions options;
        int width;
        int height;
    } cases[] = {
        {"values only", "700\r\n500\r\n200\r\n2\r\n4\r\n0\r\n", {2, 4, "0"}, 700, 500},
        {"the last value without a line end", "700\r\n500\r\n200\r\n2\r\n4\r\n0", {2, 4, "0"}, 700, 500},
        {"comments and empty lines anywhere",
         ";x\r\n\r\n700\r\n;y\r\n\r\n\r\n500\r\n200\r\n;\r\n2\r\n4\r\n\r\n; z\r\n16\r\n",
         {2, 4, "16"},
         700,
         500},
        {"LF line ends", "700\n500\n200\n2\n4\n0\n", {2, 4, "0"}, 700, 500},
        {"sizes below the minimum are raised", "300\r\n200\r\n100\r\n4\r\n1\r\n0\r\n", {4, 1, "0"}, 400, 360},
        {"only the low byte of the options counts", "700\r\n500\r\n200\r\n258\r\n-255\r\n0\r\n", {2, 1, "0"}, 700, 500},
        {"text after 0x1a is not read",
         "700\r\n500\r\n200\r\n2\r\n4\r\n7\x1a"
         "9\r\n",
         {2, 4, "7"},
         700,
         500},
    };
    for (const auto& c : cases) {
        const SettingsReadResult read = ParseSettings(AsBytes(c.text));
        EXPECT_EQ(read.status, SettingsStatus::Read) << c.what;
        EXPECT_EQ(read.settings.pageOptions, c.options) << c.what;
        EXPECT_EQ(read.settings.windowSizes.width, c.width) << c.what;
        EXPECT_EQ(read.settings.windowSizes.height, c.height) << c.what;
    }
}

TEST(Settings, AFileThatEndsEarlyIsInErrorAndKeepsTheInitialOptions)
{
    // A number counts only if more text follows its line. With "4" as the last line the second
    // option stays 0, but a comment after it is enough to make it 4. For the same reason a lone
    // "700" leaves the width at 635. The options start from 0, 0 and an empty text here, unlike
    // the defaults of a missing file.
    const struct {
        const char* what;
        const char* text;
        PageOptions options;
        int width;
    } cases[] = {
        {"an empty file", "", {0, 0, ""}, 635},
        {"only comments", ";a\r\n;b\r\n", {0, 0, ""}, 635},
        {"the fifth value is the last line", "700\r\n500\r\n200\r\n2\r\n4\r\n", {2, 0, ""}, 700},
        {"the sixth value is missing", "700\r\n500\r\n200\r\n2\r\n4\r\n;comment\r\n", {2, 4, ""}, 700},
        {"the first value is the last line", "700", {0, 0, ""}, 635},
    };
    for (const auto& c : cases) {
        const SettingsReadResult read = ParseSettings(AsBytes(c.text));
        EXPECT_EQ(read.status, SettingsStatus::Incomplete) << c.what;
        EXPECT_EQ(read.settings.pageOptions, c.options) << c.what;
        EXPECT_EQ(read.settings.windowSizes.width, c.width) << c.what;
    }
}

TEST(Settings, AValueThatIsNotANumberStopsTheReadingWithTheConversionError)
{
    const SettingsReadResult read = ParseSettings(AsBytes("700\r\n500\r\nwide\r\n2\r\n4\r\n0\r\n"));
    EXPECT_EQ(read.status, SettingsStatus::BadNumber);
    EXPECT_EQ(read.error, "'wide' is not a valid integer value");
    // The width read before the bad line is kept, while the browser height keeps its default of
    // 210. The options are the defaults 4, 1 and "0", not the zeros that a file ending early
    // gives.
    EXPECT_EQ(read.settings.windowSizes.width, 700);
    EXPECT_EQ(read.settings.windowSizes.browserHeight, 210);
    EXPECT_EQ(read.settings.pageOptions, (PageOptions{4, 1, "0"}));
}

TEST(Settings, AMissingFileGivesTheDefaults)
{
    TempDir dir;
    const SettingsReadResult read = ReadSettings(dir / "rv.ini");
    EXPECT_EQ(read.status, SettingsStatus::NotFound);
    EXPECT_EQ(read.settings.pageOptions, (PageOptions{4, 1, "0"}));
    EXPECT_EQ(read.settings.windowSizes.width, 635);

    // Writing the defaults gives a complete file, so the same path then reads without an error.
    WriteSettings(dir / "rv.ini", read.settings);
    EXPECT_EQ(ReadSettings(dir / "rv.ini").status, SettingsStatus::Read);
}

TEST(ParseInteger, AcceptsTheWholeNumberForms)
{
    // Blanks are accepted before the number but not after it. Both "$" and "0x" start a
    // hexadecimal number, so 1F is 16 + 15 = 31, and a prefix or sign without digits is refused.
    // 2147483648 is one more than 32 signed bits hold.
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"42", 42},
        {"  42", 42},
        {"-7", -7},
        {"+7", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"2147483647", 2147483647},
        {"42 ", std::nullopt},
        {"4 2", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
        {"2147483648", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << "'" << c.text << "'";
}

TEST(TextLineReader, EndsLinesAtCrLfAndTheTextAt0x1a)
{
    // CR LF, a lone CR and a lone LF each end one line. The literal is split before "e", which is
    // a hex digit and would otherwise join the escape.
    TextLineReader reader(
        ToBytes("a\r\nb\rc\nd\r\n\x1a"
                "e\r\n"));
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_EQ(reader.ReadLine(), "b");
    EXPECT_EQ(reader.ReadLine(), "c");
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "d");
    // The 0x1a right after the last line end counts as the end, though bytes follow it.
    EXPECT_TRUE(reader.AtEnd());
}

TEST(TextLineReader, ReadsANumberAfterBlanksAndPassesOverTheRestOfItsLine)
{
    TextLineReader reader(ToBytes("  12 rest\r\n\r\n 3\r\nx\r\n"));
    EXPECT_EQ(reader.ReadIntegerLine(), 12);
    // The empty line is passed over like the blanks before the 3.
    EXPECT_EQ(reader.ReadIntegerLine(), 3);
    // A line that fails to give a number is used up all the same, which is why the reader is at
    // its end afterwards.
    EXPECT_EQ(reader.ReadIntegerLine(), std::nullopt);
    EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace orvane
