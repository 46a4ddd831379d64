/*
 * Checks the exact text of the hex formatters: lowercase digits of a fixed width, byte dumps with
 * blanks between, and uppercase digits appended to a string.
 */
#include "base/Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Hex, FixedWidthDigitsKeepLeadingZerosAndDropWhatDoesNotFit)
{
    EXPECT_EQ(EightHexDigits(0), "00000000");
    EXPECT_EQ(EightHexDigits(0x1a2b), "00001a2b");
    EXPECT_EQ(EightHexDigits(0xFFFFFFFF), "ffffffff");
    EXPECT_EQ(HexDigits(0xef46db3751d8e999, 16), "ef46db3751d8e999");
    // The low four digits are kept, so the leading 1 of 0x12345 is lost.
    EXPECT_EQ(HexDigits(0x12345, 4), "2345");
}

TEST(Hex, BytesAreTwoDigitsEachWithBlanksBetweenAndEscapesUppercase)
{
    EXPECT_EQ(HexBytes({}), "");
    EXPECT_EQ(HexBytes(Bytes{0x0A}), "0a");
    EXPECT_EQ(HexBytes(Bytes{0xE3, 0x81, 0x00, 0xFF}), "e3 81 00 ff");
    std::string escape = "\\x";
    AppendUpperHexByte(escape, 0xAF);
    AppendUpperHexByte(escape, 0x05);
    EXPECT_EQ(escape, "\\xAF05");
}

}  // namespace
}  // namespace orvane
