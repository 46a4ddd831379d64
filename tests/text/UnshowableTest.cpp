#include "text/Unshowable.h"
#include "text/UnshowableCheck.h"

#include "Hex.h"
#include "text/Fit.h"
#include "text/RunText.h"
#include "text/TypedText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::Hex;
using Reason = UnshowableReason;

// The bytes the phrase editor stores for typed text without Fit: the plain
// encoding, a blank before every "я" that would start a unit, a blank to
// fill the last unit.
Bytes StoredAsTyped(const std::string& typed)
{
    Bytes stored = ApplyLeadByteRule(EncodeTypedText(typed, "test"));
    PadToWholeUnits(stored);
    return stored;
}

std::vector<std::pair<std::size_t, Reason>> Places(ByteView stored, const std::string& typed)
{
    std::vector<std::pair<std::size_t, Reason>> places;
    for (const UnshowablePlace& place : FindUnshowableUnits(stored, typed))
        places.emplace_back(place.unit, place.reason);
    return places;
}

TEST(Unshowable, FindsEveryPlaceOfANaivelyStoredSentence)
{
    // df 20 | ed e0 | 20 e2 | ee ea | e7 e0 | eb e5 | 2c 20 | e0 20 | f2 fb | 20 e3 | e4 e5 | 3f 20: the blanks
    // behind "Я" and "а" vanish, "в" and "г" behind blanks turn into kanji
    // (and take the next unit's first letter with them); the padding blank
    // at the end is no place.
    const std::string typed = "Я на вокзале, а ты где?";
    EXPECT_EQ(Places(StoredAsTyped(typed), typed),
              (std::vector<std::pair<std::size_t, Reason>>{{0, Reason::VanishingSign},
                                                           {2, Reason::LetterAfterBlank},
                                                           {7, Reason::VanishingSign},
                                                           {9, Reason::LetterAfterBlank}}));
}

struct PlaceCase {
    const char* what;
    const char* stored;
    const char* typed;
    std::vector<std::pair<std::size_t, Reason>> places;
};

class UnshowablePlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(UnshowablePlaces, PointAtTheUnitAndSayWhy)
{
    EXPECT_EQ(Places(Hex(GetParam().stored), GetParam().typed), GetParam().places);
}

INSTANTIATE_TEST_SUITE_P(
    Unshowable, UnshowablePlaces,
    ::testing::Values(
        PlaceCase{"text that reads as typed", "cf f0 e8 e2 e5 f2", "Привет", {}},
        PlaceCase{"the editor's blank before ya", "ec ee 20 ff", "моя", {{1, Reason::BlankBeforeYa}}},
        PlaceCase{"a comma behind a letter vanishes", "c4 2c e0 20", "Д,а", {{0, Reason::VanishingSign}}},
        PlaceCase{"a blank that only fills a unit is no place", "c4 20 e0 e5", "Дае", {}},
        PlaceCase{"a lead byte without its trail byte", "41 82", "A", {{0, Reason::ShownAsHex}}},
        PlaceCase{"a sign and ya in one unit", "2c ff", ",я", {{0, Reason::ShownAsHex}}},
        PlaceCase{"a Shift-JIS code whose trail byte is in the Cyrillic set", "82 e0", "も", {}},
        PlaceCase{"other text than was typed", "41 42 43 44", "ABCE", {{1, Reason::ReadsOtherwise}}},
        PlaceCase{"full-width forms and look-alikes read as typed", "81 67 c4 e0 81 68 81 44", "«Да».", {}},
        PlaceCase{"typed text that is not shown at all", "c4 e0", "Да, да", {{0, Reason::ReadsOtherwise}}},
        PlaceCase{"nothing stored", "", "", {}}));

TEST(Unshowable, FitsOwnLayoutHasNoPlaceWhereTheNaiveOneHasSome)
{
    for (const std::string typed : {"Я на вокзале, а ты где?", "Я люблю тебя, моя ёлка!", "— Ну, Ivan, 25 лет..."}) {
        EXPECT_FALSE(FindUnshowableUnits(StoredAsTyped(typed), typed).empty()) << typed;
        const FitResult fitted = FitTypedText(typed);
        ASSERT_TRUE(fitted.fitted()) << typed;
        EXPECT_TRUE(FindUnshowableUnits(fitted.stored, typed).empty()) << typed;
    }
}

TEST(Unshowable, JudgesAVeryLongRunByItsBytes)
{
    // Far longer than any run an editor makes: one blank-led unit ending in
    // a letter in the middle of ASCII, and a typed text that does not match.
    Bytes stored(40000, 'a');
    stored[20000] = 0x20;
    stored[20001] = 0xE2;
    const std::vector<UnshowablePlace> places = FindUnshowableUnits(stored, std::string(40000, 'b'));
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].unit, 10000u);
    EXPECT_EQ(places[0].reason, Reason::LetterAfterBlank);
}

TEST(Unshowable, EachReasonHasALineOfItsOwn)
{
    std::set<std::string> lines;
    for (const Reason reason : {Reason::BlankBeforeYa, Reason::LetterAfterBlank, Reason::VanishingSign,
                                Reason::ShownAsHex, Reason::ReadsOtherwise}) {
        lines.insert(DescribeUnshowableReason(reason));
    }
    EXPECT_EQ(lines.size(), 5u);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

struct StoredTypingCase {
    const char* what;
    const char* stored;
    const char* typed;
};

class StoredTyping : public ::testing::TestWithParam<StoredTypingCase> {};

TEST_P(StoredTyping, IsReadBackFromTheBytesTheEditorsStore)
{
    EXPECT_EQ(TypedReadingOfStored(test::Hex(GetParam().stored)), GetParam().typed) << GetParam().what;
}

// Д c4, о ee, м ec, и e8, р f0, я ff; 0x8491 is я in code page 932.
INSTANTIATE_TEST_SUITE_P(Unshowable, StoredTyping,
                         ::testing::Values(StoredTypingCase{"Fit's lone letter before a full-width blank",
                                                            "c4 ee ec 20 81 40 ec e8 f0 20", "Дом　мир"},
                                           StoredTypingCase{"a typed blank behind a letter, a letter after it",
                                                            "c4 ee ec 20 ec e8 f0 20", "Дом мир"},
                                           StoredTypingCase{"the lead-byte rule's blank before я", "ec ee 20 ff",
                                                            "моя"},
                                           StoredTypingCase{"a code page 932 letter", "ec ee 84 91", "моя"},
                                           StoredTypingCase{"the pad behind ASCII", "'ok.' 20", "ok."},
                                           StoredTypingCase{"a sign behind a letter", "c4 e0 2c 20 ed e5", "Да, не"}));

TEST(UnshowableCheck, FindsNothingInFitsLayoutAndNamesTheUnitOfAStoredAsTypedOne)
{
    TranslationRun run;
    run.tag = test::Hex("'[ ' c4 e0 '] : '");
    run.text = FitTypedText("Дом мир, моя земля.").stored;
    EXPECT_EQ(UnshowableProblems(run), std::vector<std::string>{});
    run.text = test::Hex("c4 ee ec 20 ec e8 f0 e0");  // "Дом мира" as typed
    EXPECT_EQ(UnshowableProblems(run),
              std::vector<std::string>{
                  "unit 6 (ec 20): a blank or sign behind a letter in one unit: the page does not show it"});
}

}  // namespace
}  // namespace orvane
