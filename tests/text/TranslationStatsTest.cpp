/*
 * Checks how the statuses of runs are counted per script, added up and shown as text.
 * CountStatuses counts one script's runs, SummarizeScripts joins the scripts with their total, and
 * StatusBarText and TranslatedPerMille work from such counts. StatusCountsOf takes translated,
 * mixed, untranslated and neutral, in that order.
 */
#include "text/TranslationStats.h"

#include "StatusCountsOf.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::StatusCountsOf;

TEST(TranslationStats, CountsEachStatusPerScriptAndInAll)
{
    const RunStatus a[] = {RunStatus::Translated, RunStatus::Translated, RunStatus::Mixed, RunStatus::Neutral};
    const RunStatus b[] = {RunStatus::Untranslated, RunStatus::Translated};
    const TranslationStats stats = SummarizeScripts({{"b02.scr", CountStatuses(b)}, {"a01.scr", CountStatuses(a)}});
    // Scripts keep the order they were given in, so b02.scr stays before a01.scr.
    EXPECT_EQ(stats.scripts[0].counts, StatusCountsOf(1, 0, 1, 0));
    EXPECT_EQ(stats.scripts[1].counts, StatusCountsOf(2, 1, 0, 1));
    EXPECT_EQ(stats.total, StatusCountsOf(3, 1, 1, 1));
    EXPECT_EQ(stats.total.Runs(), 6u);
    // Neutral runs need no translation: 6 runs less 1.
    EXPECT_EQ(stats.total.ToTranslate(), 5u);
}

TEST(TranslationStats, TheStatusBarCountsTheRunsToTranslateAndTheUntranslatedAsRemaining)
{
    // The 900 neutral runs stay out of the whole: 12,345 + 120 + 27,745 = 40,210.
    EXPECT_EQ(StatusBarText(StatusCountsOf(12345, 120, 27745, 900)),
              "Translated 12,345 of 40,210 (30.7 %) \u2022 mixed 120 \u2022 remaining 27,745");
    // With nothing to translate the share is 0.0, not a division by zero.
    EXPECT_EQ(StatusBarText({}), "Translated 0 of 0 (0.0 %) \u2022 mixed 0 \u2022 remaining 0");
}

struct PercentCase {
    std::size_t translated;
    std::size_t mixed;
    std::size_t untranslated;
    std::size_t perMille;
};

class TranslatedShare : public ::testing::TestWithParam<PercentCase> {};

TEST_P(TranslatedShare, IsRoundedDownSoThatOnlyAFinishedGameShowsAHundred)
{
    const PercentCase c = GetParam();
    // The 7 neutral runs must not affect any share: 1999 of 2000 is 999.5 per mille, rounded down
    // to 999.
    EXPECT_EQ(TranslatedPerMille(StatusCountsOf(c.translated, c.mixed, c.untranslated, 7)), c.perMille);
}

INSTANTIATE_TEST_SUITE_P(TranslationStats, TranslatedShare,
                         ::testing::Values(PercentCase{0, 0, 0, 0}, PercentCase{1, 0, 2, 333},
                                           PercentCase{2, 1, 0, 666}, PercentCase{1999, 1, 0, 999},
                                           PercentCase{5, 0, 0, 1000}, PercentCase{0, 3, 0, 0}));

TEST(TranslationStats, GroupsThousandsWithCommas)
{
    EXPECT_EQ(WithThousandsSeparators(0), "0");
    EXPECT_EQ(WithThousandsSeparators(999), "999");
    EXPECT_EQ(WithThousandsSeparators(1000), "1,000");
    EXPECT_EQ(WithThousandsSeparators(77000), "77,000");
    EXPECT_EQ(WithThousandsSeparators(1234567), "1,234,567");
}

}  // namespace
}  // namespace orvane
