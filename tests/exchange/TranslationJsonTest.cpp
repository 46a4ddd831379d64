/*
 * Compares the JSON text of three printers with whole expected strings, so a change in key order
 * or spacing fails here just as a wrong value does. Script counts pass through SummarizeScripts
 * before they are printed, so the totals test both steps together, while findings and found runs
 * are built by hand and handed straight to their printers. Each printer is also given an empty
 * list and must still return complete JSON.
 */
#include "exchange/TranslationJson.h"

#include "StatusCountsOf.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// What "qa --json", "stats --json" and "find --json" print: the schema
// scripts and other tools read, field by field.

using Findings = std::vector<Finding>;

using test::StatusCountsOf;

TEST(StatsJson, ListsEveryScriptInOrderAndTheTotal)
{
    // The four counts add up to the runs, 2+1+3+4 = 10, and totals add across scripts, such as 3+1
    // = 4 untranslated.
    const TranslationStats stats =
        SummarizeScripts({{"a01.scr", StatusCountsOf(2, 1, 3, 4)}, {"a02.scr", StatusCountsOf(0, 0, 1, 0)}});
    EXPECT_EQ(StatsToJson(stats),
              R"({"scripts":[{"name":"a01.scr","runs":10,"translated":2,"mixed":1,"untranslated":3,"neutral":4},)"
              R"({"name":"a02.scr","runs":1,"translated":0,"mixed":0,"untranslated":1,"neutral":0}],)"
              R"("total":{"runs":11,"translated":2,"mixed":1,"untranslated":4,"neutral":4}})");
    EXPECT_EQ(StatsToJson(SummarizeScripts({})),
              R"({"scripts":[],"total":{"runs":0,"translated":0,"mixed":0,"untranslated":0,"neutral":0}})");
}

TEST(FindingsJson, ListsEveryFindingWithItsPlace)
{
    // Addresses print in decimal: 0x1a2b becomes 6699.
    const Findings findings = {{"brackets", "a01.scr", 3, 0x1a2b, "( is not closed"},
                               {"spelling", "a01.scr", 4, 16, "unknown word \"Превет\""}};
    EXPECT_EQ(FindingsToJson(findings),
              R"([{"check":"brackets","script":"a01.scr","line":3,"address":6699,"message":"( is not closed"},)"
              R"({"check":"spelling","script":"a01.scr","line":4,"address":16,"message":"unknown word \"Превет\""}])");
    EXPECT_EQ(FindingsToJson({}), "[]");
}

TEST(FoundRunsJson, ListsEveryRunWithANullOriginalWhenNoneIsKept)
{
    // A missing original prints as null, not as an empty string, and an address of 0 is still
    // written out.
    const std::vector<FoundRun> runs = {{"a01.scr", 1, 0x12, "Да．", "はい。", RunStatus::Translated},
                                        {"b01.scr", 7, 0, "いいえ", std::nullopt, RunStatus::Untranslated}};
    EXPECT_EQ(FoundRunsToJson(runs),
              R"([{"script":"a01.scr","line":1,"address":18,"text":"Да．","original":"はい。","status":"translated"},)"
              R"({"script":"b01.scr","line":7,"address":0,"text":"いいえ","original":null,"status":"untranslated"}])");
    EXPECT_EQ(FoundRunsToJson({}), "[]");
}

}  // namespace
}  // namespace orvane
