/*
 * Pins down how typed UTF-8 becomes stored bytes: a character takes its Windows-1251 code if it
 * has one, else its Shift-JIS code, and text that fits neither raises an InputError carrying the
 * caller's label. The last test ties the single-byte lookups, in both directions, to that same
 * converter.
 */
#include "text/TypedText.h"

#include "Hex.h"
#include "base/Errors.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;

struct TypedCase {
    const char* typed;
    const char* stored;
};

class EncodeTyped : public ::testing::TestWithParam<TypedCase> {};

TEST_P(EncodeTyped, StoresWindows1251WhereItHasACodeElseShiftJis)
{
    EXPECT_EQ(ToHex(EncodeTypedText(GetParam().typed, "--text")), ToHex(Hex(GetParam().stored)));
}

// The choice falls per character, not per string: "Аあ" gives c0 from Windows-1251, then 82 a0 from
// Shift-JIS.
INSTANTIATE_TEST_SUITE_P(TypedText, EncodeTyped,
                         ::testing::Values(TypedCase{"Привет", "cf f0 e8 e2 e5 f2"},
                                           TypedCase{"Hi, я!", "48 69 2c 20 ff 21"}, TypedCase{"Ёё№", "a8 b8 b9"},
                                           TypedCase{"…", "85"},                      // Windows-1251 has the ellipsis
                                           TypedCase{"「あ」", "81 75 82 a0 81 76"},  // Shift-JIS
                                           TypedCase{"中", "92 86"}, TypedCase{"Аあ", "c0 82 a0"},
                                           TypedCase{"～", "81 60"},  // the Windows code page 932 form of the wave dash
                                           TypedCase{"", ""}));

TEST(EncodeTyped, RefusesWhatNeitherCodePageHasAndTextThatIsNotUtf8)
{
    // The first two are valid UTF-8 without a code in either page; the others are malformed: a
    // byte UTF-8 never uses, a lead byte without its continuation, an overlong NUL.
    for (const char* bad : {"Привет 😀", "한", "\xff", "\xd0", "\xc0\x80"}) {
        try {
            EncodeTypedText(bad, "--text");
            ADD_FAILURE() << bad;
        } catch (const InputError& error) {
            EXPECT_EQ(error.file(), "--text");
        }
    }
    try {
        EncodeTypedText("ab한", "--name");
    } catch (const InputError& error) {
        EXPECT_STREQ(error.what(), "--name: the character '한' has no code in Windows-1251 or Shift-JIS");
    }
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The tables the readings and Fit use agree with the converter byte for byte.
TEST(Windows1251Table, AgreesWithTheConverter)
{
    // A std::uint8_t counter would wrap to 0 and never reach 0x100.
    for (unsigned byte = 0x20; byte < 0x100; ++byte) {
        const char32_t character = Windows1251Character(static_cast<std::uint8_t>(byte));
        // 0x7F is a control character and 0x98 is unassigned in Windows-1251; the table answers 0
        // for both.
        if (byte == 0x7F || byte == 0x98) {
            EXPECT_EQ(character, 0u) << byte;
            continue;
        }
        ASSERT_NE(character, 0u) << byte;
        EXPECT_EQ(EncodeTypedText(Utf8Of(character), "test"), Bytes{static_cast<std::uint8_t>(byte)}) << byte;
        EXPECT_EQ(Windows1251Byte(character), std::optional<std::uint8_t>(static_cast<std::uint8_t>(byte))) << byte;
    }
}

}  // namespace
}  // namespace orvane
