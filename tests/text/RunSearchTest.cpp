/*
 * Tests the search over runs: how letters are folded, how a pattern is held against a run's
 * translation, original and address, and how a status filter narrows the result. RunMatcher judges
 * one SearchableRun at a time; MatchingRuns puts one matcher to a list and returns the positions
 * that pass. AddressOfPattern tells whether a pattern can be an address, and a pattern it turns
 * down is still sought in the texts.
 */
#include "text/RunSearch.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(RunSearch, FoldsLatinAndCyrillicCaseAndYoWithoutChangingLengths)
{
    EXPECT_EQ(FoldForSearch("ПРИВЕТ, Ёлка и ёж! ABC xyz"), "привет, елка и еж! abc xyz");
    EXPECT_EQ(FoldForSearch("АЯая ЀЏ Ђ"), "аяая ѐџ ђ");
    EXPECT_EQ(FoldForSearch("「はい」ＯＫ！ｏｋ"), "「はい」ｏｋ！ｏｋ");  // full-width Latin folds among itself
    // ＠ and ［ stand directly before Ａ and behind Ｚ in Unicode, so a range one step too wide at
    // either end would change them.
    EXPECT_EQ(FoldForSearch("ΑΒΓ ＠［"), "ΑΒΓ ＠［");                      // other letters and signs stay
    // Ё, ё and е take two bytes each in UTF-8, so both sides are 4; a fold to a one-byte letter
    // would shift the offsets behind it.
    EXPECT_EQ(FoldForSearch("Ёё").size(), std::string("Ёё").size());
}

struct MatchCase {
    const char* what;
    const char* pattern;
    const char* text;
    const char* original;
    std::uint32_t address;
    bool matches;
};

class PatternMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PatternMatch, MatchesEitherTextOrTheAddress)
{
    const MatchCase c = GetParam();
    const SearchableRun run = MakeSearchableRun(c.address, RunStatus::Translated, c.text, c.original);
    EXPECT_EQ(RunMatcher(c.pattern).Matches(run), c.matches) << c.what;
}

// Some addresses are picked to catch a loose parse: "100000000" cut to 32 bits would be 0, and
// "0x1g" read up to the g would be 1, the very addresses of those runs.
INSTANTIATE_TEST_SUITE_P(
    RunSearch, PatternMatch,
    ::testing::Values(MatchCase{"a word of the text", "снег", "Идёт снег.", "", 0x10, true},
                      MatchCase{"capitals in the pattern", "СНЕГ", "Идёт снег.", "", 0x10, true},
                      MatchCase{"capitals in the text", "идёт", "ИДЁТ СНЕГ.", "", 0x10, true},
                      MatchCase{"е in the pattern finds ё", "идет", "Идёт снег.", "", 0x10, true},
                      MatchCase{"ё in the pattern finds е", "ёлка", "Елка.", "", 0x10, true},
                      MatchCase{"Latin without case", "haruto", "[ HARUTO] : Да.", "", 0x10, true},
                      MatchCase{"the original's text", "雪", "Снег.", "雪が降る。", 0x10, true},
                      MatchCase{"in neither text", "дождь", "Снег.", "雪が降る。", 0x10, false},
                      MatchCase{"the address with 0x", "0x1a2b", "Снег.", "", 0x1a2b, true},
                      MatchCase{"the address in capitals", "0X1A2B", "Снег.", "", 0x1a2b, true},
                      MatchCase{"the address without 0x", "1a2b", "Снег.", "", 0x1a2b, true},
                      MatchCase{"leading zeros", "00001a2b", "Снег.", "", 0x1a2b, true},
                      MatchCase{"only the exact address", "1a2", "Снег.", "", 0x1a2b, false},
                      MatchCase{"another address", "0x1a2c", "Снег.", "", 0x1a2b, false},
                      MatchCase{"hex that is also a word: the address", "face", "Снег.", "", 0xface, true},
                      MatchCase{"hex that is also a word: the text", "face", "About Face", "", 0x10, true},
                      MatchCase{"past 32 bits is text only", "100000000", "Снег.", "", 0, false},
                      MatchCase{"0x alone is text", "0x", "0x10", "", 0x10, true},
                      MatchCase{"not hex: text only", "0x1g", "Снег.", "", 0x1, false},
                      MatchCase{"the empty pattern", "", "Снег.", "", 0x10, true}));

TEST(RunSearch, TheStatusFilterKeepsOnlyItsStatus)
{
    const std::vector<SearchableRun> runs = {
        MakeSearchableRun(0x10, RunStatus::Translated, "Снег.", "雪。"),
        MakeSearchableRun(0x20, RunStatus::Untranslated, "雪。", "雪。"),
        MakeSearchableRun(0x30, RunStatus::Mixed, "Снег 雪.", "雪。"),
    };
    // The first run is Russian and is found by its original alone; the results are indexes into
    // `runs`, in its order.
    EXPECT_EQ(MatchingRuns(runs, RunMatcher("雪")), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(MatchingRuns(runs, RunMatcher("雪", RunStatus::Mixed)), (std::vector<std::size_t>{2}));
    EXPECT_EQ(MatchingRuns(runs, RunMatcher("", RunStatus::Untranslated)), (std::vector<std::size_t>{1}));
    // 20 is the address of the second run, but that run is untranslated: pattern and status must
    // both hold.
    EXPECT_EQ(MatchingRuns(runs, RunMatcher("20", RunStatus::Translated)), (std::vector<std::size_t>{}));
}

TEST(RunSearch, AddressPatternsReadAsHex)
{
    EXPECT_EQ(AddressOfPattern("ffffffff"), 0xffffffffu);
    EXPECT_EQ(AddressOfPattern("0x0"), 0u);
    EXPECT_EQ(AddressOfPattern("1 2"), std::nullopt);
    // A sign is refused; strtoul would take it and wrap the value round.
    EXPECT_EQ(AddressOfPattern("-1"), std::nullopt);
    EXPECT_EQ(AddressOfPattern(""), std::nullopt);
}

}  // namespace
}  // namespace orvane
