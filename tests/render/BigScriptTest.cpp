/*
 * Lists, renders and searches one script that holds 100,000 runs without text.
 */
#include "render/PageWriter.h"
#include "script/PhraseList.h"
#include "script/Rewrite.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(BigScripts, AHundredThousandEmptyRunsAreListedAndRendered)
{
    Bytes script;
    for (int run = 0; run < 100000; ++run) script.insert(script.end(), {0x00, 0xFF});
    PhraseList list;
    AppendPhrases(script, list);
    EXPECT_EQ(list.lines.size(), 100000u);
    // An empty run still gives a 14-byte line head: "<br>", eight address digits and ": ".
    EXPECT_EQ(RenderPage(script, {}).size(), 100000u * 14);
    EXPECT_EQ(FindPhrase(script, ToBytes("AA")), std::nullopt);
}

}  // namespace
}  // namespace orvane
