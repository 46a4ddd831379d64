/*
 * Tests how a run's bytes are sorted into untranslated, mixed, translated or neutral. StatusOfRun
 * is tried in two forms: beside the original, where equality with it and its own letters count,
 * and alone, where only the run's units can tell. Both forms leave the speaker tag out of the
 * judgement. The two tables hold the edges of the byte ranges, above all the lead bytes that code
 * page 932 and Windows-1251 both use.
 */
#include "text/RunStatus.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;

// `run` and `original` are written in the notation Hex reads: byte values, with plain ASCII
// between single quotes.
struct AgainstOriginalCase {
    const char* what;
    const char* run;
    const char* original;
    RunStatus status;
};

class StatusAgainstOriginal : public ::testing::TestWithParam<AgainstOriginalCase> {};

// The original is weighed first: if it has no Japanese letters the run is neutral, even where the
// two are equal, as with 82 6e 82 6a on both sides. After that, equal texts are untranslated, and
// kana or a kanji led by 0x88-0x9F left in a changed text makes it mixed.
TEST_P(StatusAgainstOriginal, ComparesTheTextsAfterTheirTags)
{
    EXPECT_EQ(StatusOfRun(Hex(GetParam().run), Hex(GetParam().original)), GetParam().status) << GetParam().what;
}

// あ 82 a0, い 82 a2, ア 83 41, 日 93 fa, 薔 e5 4b, ［ハルト］： 81 6d 83 6e 83 8b 83 67 81 6e 81 46,
// Привет cf f0 e8 e2 e5 f2, …… 81 63 81 63.
INSTANTIATE_TEST_SUITE_P(
    RunStatus, StatusAgainstOriginal,
    ::testing::Values(AgainstOriginalCase{"an original of signs only", "'...'", "81 63 81 63", RunStatus::Neutral},
                      AgainstOriginalCase{"an original of full-width Latin letters", "82 6e 82 6a", "82 6e 82 6a",
                                          RunStatus::Neutral},
                      AgainstOriginalCase{"an empty original", "cf f0", "", RunStatus::Neutral},
                      AgainstOriginalCase{"the original's text", "82 a0 82 a2", "82 a0 82 a2", RunStatus::Untranslated},
                      AgainstOriginalCase{"only the speaker renamed", "'[ ' cf f0 '] : ' 82 a0 82 a2",
                                          "81 6d 83 6e 83 8b 83 67 81 6e 81 46 82 a0 82 a2", RunStatus::Untranslated},
                      AgainstOriginalCase{"a Russian text", "cf f0 e8 e2 e5 f2", "82 a0 82 a2", RunStatus::Translated},
                      AgainstOriginalCase{"Russian after a Japanese tag left as it was",
                                          "81 6d 83 6e 83 8b 83 67 81 6e 81 46 cf f0 e8 e2",
                                          "81 6d 83 6e 83 8b 83 67 81 6e 81 46 82 a0 82 a2", RunStatus::Translated},
                      AgainstOriginalCase{"units led by 0xE0-0xEF read as letters", "e0 ff e5 4b ea 40 ef 41", "82 a0",
                                          RunStatus::Translated},
                      AgainstOriginalCase{"a kana left", "cf f0 82 a0", "82 a0 82 a2", RunStatus::Mixed},
                      AgainstOriginalCase{"the last hiragana", "cf f0 82 f1", "82 a0", RunStatus::Mixed},
                      AgainstOriginalCase{"a katakana left", "cf f0 83 96", "82 a0", RunStatus::Mixed},
                      AgainstOriginalCase{"a kanji led by 0x88-0x9F left", "cf f0 88 9f", "82 a0", RunStatus::Mixed},
                      AgainstOriginalCase{"units just outside the kana rows", "82 9e 82 f2 83 3f 83 97", "82 a0",
                                          RunStatus::Translated},
                      AgainstOriginalCase{"an original of kanji led by 0xE0-0xEA only", "cf f0", "e5 4b e5 4e",
                                          RunStatus::Translated},
                      AgainstOriginalCase{"an original kanji led by 0xED", "cf f0", "ed 40", RunStatus::Translated},
                      AgainstOriginalCase{"an original kanji led by 0xFA", "fa 40", "fa 40", RunStatus::Untranslated},
                      AgainstOriginalCase{"an original unit led by 0xEB, no kanji", "cf f0", "eb 40",
                                          RunStatus::Neutral}));

// Has no original to lean on, so the same bytes can come out otherwise than in the table above:
// signs alone are neutral here, while beside a Japanese original a text without Japanese letters
// is translated.
struct OnItsOwnCase {
    const char* what;
    const char* run;
    RunStatus status;
};

class StatusOnItsOwn : public ::testing::TestWithParam<OnItsOwnCase> {};

TEST_P(StatusOnItsOwn, LetTheTextsOwnUnitsDecide)
{
    EXPECT_EQ(StatusOfRun(Hex(GetParam().run)), GetParam().status) << GetParam().what;
}

// Units led by 0xE0-0xEA are the doubtful ones, being kanji in code page 932 and letters in
// Windows-1251. e5 4b e5 4e alone counts as Russian; with the kana 82 cc behind it, as Japanese;
// and with kana and f0 e8, whose bytes lie past 0xEA, as mixed.
INSTANTIATE_TEST_SUITE_P(
    RunStatus, StatusOnItsOwn,
    ::testing::Values(
        OnItsOwnCase{"Russian in Windows-1251", "cf f0 e8 e2 e5 f2", RunStatus::Translated},
        OnItsOwnCase{"the letters of Ё and ё", "a8 20 b8 20", RunStatus::Translated},
        OnItsOwnCase{"the code page 932 Cyrillic row", "84 40 84 91", RunStatus::Translated},
        OnItsOwnCase{"just past that row", "84 92", RunStatus::Neutral},
        OnItsOwnCase{"kana", "82 a0 83 41", RunStatus::Untranslated},
        OnItsOwnCase{"a kanji led by 0x88-0x9F", "93 fa", RunStatus::Untranslated},
        OnItsOwnCase{"kanji led by 0xE0-0xEA beside kana", "e5 4b e5 4e 82 cc", RunStatus::Untranslated},
        OnItsOwnCase{"units led by 0xE0-0xEA alone read as Russian", "e5 4b e5 4e", RunStatus::Translated},
        OnItsOwnCase{"Russian beside kana", "cf f0 82 a0", RunStatus::Mixed},
        OnItsOwnCase{"0xE0-0xEA units, kana and a letter past 0xEA", "e5 4b 82 cc f0 e8", RunStatus::Mixed},
        OnItsOwnCase{"signs only", "'...!'", RunStatus::Neutral}, OnItsOwnCase{"nothing", "", RunStatus::Neutral},
        OnItsOwnCase{"a kana tag before Russian", "81 6d 83 6e 83 8b 81 6e 81 46 cf f0", RunStatus::Translated},
        OnItsOwnCase{"a Russian tag before kana", "'[ ' cf f0 '] : ' 82 a0", RunStatus::Untranslated}));

TEST(RunStatus, NamesReadBackToTheirStatuses)
{
    // The way there and back fails if two statuses share a name or one lacks a name; it would not
    // notice two names exchanged, so one spelling is pinned below.
    for (const RunStatus status : kAllRunStatuses) EXPECT_EQ(RunStatusFromName(RunStatusName(status)), status);
    EXPECT_EQ(RunStatusName(RunStatus::Untranslated), "untranslated");
    EXPECT_EQ(RunStatusFromName("done"), std::nullopt);
}

}  // namespace
}  // namespace orvane
