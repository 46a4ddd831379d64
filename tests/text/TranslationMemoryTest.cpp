// The translation memory: the score on characters, the index that must find
// every original a plain scan finds, names masked, the differing parts.
#include <gtest/gtest.h>

#include "text/MarkedText.h"
#include "text/Similarity.h"
#include "text/TranslationMemory.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Checks the similarity measures and the translation memory that scores with them, mostly on
// literal cases and twice by setting a fast path against a slower reference on random texts.
// Distances, spans and term hits count code points, so U converts UTF-8 literals before they reach
// those functions, while the memory is asked and answers in UTF-8. GameMemory returns a fresh
// fixture by value, so a test may replace its groups without affecting another. The generators
// have fixed seeds, so a failing round comes back on the next run.
std::u32string U(std::string_view utf8)
{
    return CodePoints(utf8);
}

// `length` characters drawn at random from `alphabet`.
std::u32string RandomText(std::mt19937& random, std::u32string_view alphabet, std::size_t length)
{
    std::u32string text;
    // The alphabet must not be empty, or the modulo divides by zero. Raw engine output is fixed by
    // the C++ standard, unlike that of the library's distributions, so a seed gives the same texts
    // on every platform.
    for (std::size_t at = 0; at < length; ++at) text.push_back(alphabet[random() % alphabet.size()]);
    return text;
}

// "t3-1" (built by appending: GCC 12 warns falsely about chains of "+" on strings).
std::string Named(const char* prefix, std::size_t first, std::size_t second)
{
    std::string name(prefix);
    name += std::to_string(first);
    name += '-';
    name += std::to_string(second);
    return name;
}

TEST(Similarity, EditDistanceCountsCharacterEditsAndStopsPastTheBound)
{
    struct Case {
        const char* a;
        const char* b;
        // The largest distance of interest: a greater one is reported as bound + 1, whatever its
        // real size.
        std::size_t bound;
        std::size_t expected;
    };
    const Case cases[] = {
        {"", "", 5, 0},
        {"", "あいう", 5, 3},
        {"kitten", "sitting", 5, 3},
        {"翔太は学校に行った", "翔太が学校に行った", 3, 1},
        {"あいうえお", "おえういあ", 10, 4},
        {"kitten", "sitting", 2, 3},         // beyond the bound: bound + 1
        {"abcdefgh", "ab", 3, 4},            // lengths alone say it is too far
        {"aaaaaaaaaa", "bbbbbbbbbb", 4, 5},  // every row past the bound ends it early
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditDistance(U(c.a), U(c.b), c.bound), c.expected) << c.a << " / " << c.b;
        // The distance is symmetric, so swapping the texts must change neither the result nor the
        // cut at the bound.
        EXPECT_EQ(EditDistance(U(c.b), U(c.a), c.bound), c.expected) << c.b << " / " << c.a;
    }
}

// The bit-parallel distance against the table, on random texts of a small
// alphabet up to past one machine word, with bounds tight and loose.
TEST(Similarity, ThePreparedDistanceAgreesWithTheTable)
{
    std::mt19937 random(64);
    const std::u32string alphabet = U"あいう翔太e";
    auto randomText = [&](std::size_t length) { return RandomText(random, alphabet, length); };
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 69, so empty texts and texts longer than 64 characters both occur.
        const std::u32string a = randomText(random() % 70);
        const std::u32string b = randomText(random() % 70);
        // About half the rounds get a bound of 0 to 7, which often cuts the search short. The
        // others get 200, which no distance between texts of at most 69 characters can reach.
        const std::size_t bound = random() % 2 ? random() % 8 : 200;
        ASSERT_EQ(EditDistanceFrom(a).To(b, bound), EditDistance(a, b, bound)) << round;
    }
}

TEST(Similarity, ScoreIsTheShareOfTheLongerTextLeftUnchanged)
{
    EXPECT_EQ(SimilarityScore(0, 0, 0), 100);
    EXPECT_EQ(SimilarityScore(1, 10, 10), 90);
    // Scores round down: two of three characters unchanged is 66.67, given as 66.
    EXPECT_EQ(SimilarityScore(1, 3, 3), 66);
    EXPECT_EQ(SimilarityScore(3, 3, 2), 0);
    // The inverse of the score: 3 edits in 10 characters leave exactly 70, while a single edit in
    // 3 characters already falls to 66, so there the largest distance is 0.
    EXPECT_EQ(LargestDistanceFor(70, 10), 3u);
    EXPECT_EQ(LargestDistanceFor(70, 3), 0u);
    EXPECT_EQ(LargestDistanceFor(0, 7), 7u);
}

TEST(Similarity, DifferingSpansMarkWhatIsNotSharedInTheShownText)
{
    EXPECT_EQ(DifferingSpans(U("翔太は学校に行った"), U("翔太は学校に行った")), std::vector<TextSpan>{});
    // Each span is a start and a length in the first text: 翔太 at 0 and に at 5 have no counterpart
    // in the second.
    EXPECT_EQ(DifferingSpans(U("翔太は学校に行った"), U("千尋は学校へ行った")),
              (std::vector<TextSpan>{{0, 2}, {5, 1}}));
    EXPECT_EQ(DifferingSpans(U("ありがとう"), U("")), (std::vector<TextSpan>{{0, 5}}));
    EXPECT_EQ(MarkedText("翔太は学校に行った", DifferingSpans(U("翔太は学校に行った"), U("千尋は学校へ行った"))),
              "⟪翔太⟫は学校⟪に⟫行った");
}

TEST(TermFinder, TakesTheLongestTermAtEachPlaceWithoutOverlaps)
{
    const std::vector<std::string> terms = {"翔", "翔太", "太郎", ""};
    const TermFinder finder(terms);
    // At 0 both 翔 and 翔太 match and the longer wins. It uses up 太, so 太郎 at 1 is not reported, and
    // the next hit is 翔 at 4. The empty term yields no hit, and Hit::term is the index in the list
    // given.
    const std::vector<TermFinder::Hit> hits = finder.Find(U("翔太郎と翔"));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].term, 1u);
    EXPECT_EQ(hits[0].span, (TextSpan{0, 2}));
    EXPECT_EQ(hits[1].term, 0u);
    EXPECT_EQ(hits[1].span, (TextSpan{4, 1}));
    EXPECT_TRUE(TermFinder().Find(U("翔太")).empty());
}

const std::vector<std::string> kNames = {"翔太", "千尋"};

// Five units in two groups. Three share the original ありがとう。 and two of those also share a
// translation: the repeat counts in size() but must not be offered twice.
TranslationMemory GameMemory()
{
    TranslationMemory memory(kNames);
    memory.SetGroup("a01.scr", {
                                   {"翔太は学校に行った。", "Сёта пошёл в школу.", "a01.scr:1"},
                                   {"雨が降っている。", "Идёт дождь.", "a01.scr:2"},
                                   {"ありがとう。", "Спасибо.", "a01.scr:3"},
                               });
    memory.SetGroup("b01.scr",
                    {
                        {"ありがとう。", "Благодарю.", "b01.scr:5"},
                        {"ありがとう。", "Спасибо.", "b01.scr:9"},  // the same translation again: offered once
                    });
    return memory;
}

TEST(TranslationMemory, AnEqualOriginalScoresHundredForEachOfItsTranslations)
{
    const std::vector<Suggestion> found = GameMemory().Suggest("ありがとう。");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].translation, "Спасибо.");
    EXPECT_EQ(found[0].score, 100);
    // Two units carry this translation; the one from the group set first names the source.
    EXPECT_EQ(found[0].source, "a01.scr:3");
    EXPECT_TRUE(found[0].differs.empty());
    EXPECT_EQ(found[1].translation, "Благодарю.");
    EXPECT_EQ(found[1].score, 100);
}

TEST(TranslationMemory, ALineDifferingByANameScoresHighWithTheNameMarked)
{
    const std::vector<Suggestion> found = GameMemory().Suggest("千尋は学校に行った。");
    ASSERT_EQ(found.size(), 1u);
    // The lines are alike once names are masked, but 100 is kept for an original equal as typed,
    // so this stops at 99.
    EXPECT_EQ(found[0].score, 99);
    EXPECT_EQ(found[0].translation, "Сёта пошёл в школу.");
    EXPECT_EQ(found[0].differs, (std::vector<TextSpan>{{0, 2}}));
}

TEST(TranslationMemory, ALineDifferingByAParticleScoresAtLeastSeventy)
{
    const std::vector<Suggestion> found = GameMemory().Suggest("千尋が学校へ行った。");
    ASSERT_EQ(found.size(), 1u);
    // Masking carries this over the threshold: unmasked, 4 of 10 characters differ, which would
    // score 60. With the names masked, only が and へ count against it.
    EXPECT_GE(found[0].score, 70);
    EXPECT_LT(found[0].score, 99);
    // The spans are taken from the unmasked text, so the name and the particle behind it join into
    // one span of 3.
    EXPECT_EQ(found[0].differs, (std::vector<TextSpan>{{0, 3}, {5, 1}}));
}

TEST(TranslationMemory, AnUnrelatedLineGetsNothingAndTheRunItselfIsLeftOut)
{
    const TranslationMemory memory = GameMemory();
    EXPECT_TRUE(memory.Suggest("明日は晴れるでしょう。").empty());
    EXPECT_TRUE(memory.Suggest("").empty());
    SuggestOptions options;
    // Only this unit has the original asked for below, so leaving out its source leaves nothing to
    // offer.
    options.exceptSource = "a01.scr:2";
    EXPECT_TRUE(memory.Suggest("雨が降っている。", options).empty());
}

TEST(TranslationMemory, ReplacingAGroupForgetsItsOldUnits)
{
    TranslationMemory memory = GameMemory();
    memory.SetGroup("a01.scr", {{"雨が降っている。", "Дождь идёт.", "a01.scr:2"}});
    // The group is replaced, not merged: one new unit plus the two of b01.scr, the repeated one
    // included.
    EXPECT_EQ(memory.size(), 3u);
    ASSERT_EQ(memory.Suggest("雨が降っている。").size(), 1u);
    EXPECT_EQ(memory.Suggest("雨が降っている。")[0].translation, "Дождь идёт.");
    EXPECT_TRUE(memory.Suggest("翔太は学校に行った。").empty());
    memory.SetGroup("a01.scr", {});
    EXPECT_TRUE(memory.Suggest("雨が降っている。").empty());
}

// Many updates leave dead units behind until the whole is built again; the
// answers stay those of the living units, in the order they came.
TEST(TranslationMemory, AnswersTheSameAfterManyUpdatesHaveBuiltItAgain)
{
    TranslationMemory memory = GameMemory();
    for (std::size_t round = 0; round < 3000; ++round) {
        // Each round replaces the group's single unit, so only the translation of round 2999 may
        // survive.
        memory.SetGroup("c01.scr", {{"雨が降っている。", Named("Дождь ", round, 0), "c01.scr:1"}});
    }
    EXPECT_EQ(memory.size(), 6u);
    const std::vector<Suggestion> found = memory.Suggest("雨が降っている。");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].translation, "Идёт дождь.");
    EXPECT_EQ(found[1].translation, Named("Дождь ", 2999, 0));
    EXPECT_EQ(memory.Suggest("ありがとう。").size(), 2u);
    // Masking by name must also outlast the rebuilding. at() throws on an empty result, which
    // fails the test instead of reading out of range.
    EXPECT_EQ(memory.Suggest("千尋は学校に行った。").at(0).score, 99);
}

TEST(TranslationMemory, OffersAtMostTheLimitBestFirst)
{
    TranslationMemory memory;
    std::vector<MemoryUnit> units;
    // "あいうえおかきくけこ" with the last k characters changed: 100 - 10k.
    const std::u32string base = U"あいうえおかきくけこ";
    // The test comes before the decrement, so the body sees 2, 1, 0. The worst matches thus go in
    // first, and best-first order cannot come from insertion order.
    for (std::size_t changed = 3; changed-- > 0;) {
        for (std::size_t copy = 0; copy < 5; ++copy) {
            std::u32string text = base;
            for (std::size_t at = 0; at < changed; ++at) text[text.size() - 1 - at] = U'ん';
            // Every translation is different, so no two units fold into one suggestion.
            units.push_back({Utf8OfCodePoints(text), Named("t", changed, copy), Named("x:", units.size(), 0)});
        }
    }
    memory.SetGroup("x", units);
    const std::vector<Suggestion> found = memory.Suggest(Utf8OfCodePoints(base));
    // Of 15 units the default limit keeps 9: the five at 100 and four of the five at 90.
    ASSERT_EQ(found.size(), 9u);
    EXPECT_EQ(found[0].score, 100);
    EXPECT_EQ(found[4].score, 100);
    EXPECT_EQ(found[5].score, 90);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                               [](const Suggestion& a, const Suggestion& b) { return a.score > b.score; }));
}

// The index must find exactly what scoring every unit finds: random
// originals over a small alphabet (so that many are near one another), with
// names among them, against a plain scan of the same units.
TEST(TranslationMemory, FindsWhatAPlainScanOfEveryUnitFinds)
{
    std::mt19937 random(26);
    // 翔 and 太 are drawn separately, so texts hold the whole name, half of it or none.
    const std::u32string alphabet = U"あいうえおかきく翔太";
    auto randomText = [&](std::size_t length) { return RandomText(random, alphabet, length); };
    const std::vector<std::string> names = {"翔太"};
    TranslationMemory memory(names);
    std::vector<MemoryUnit> units;
    for (std::size_t at = 0; at < 3000; ++at) {
        units.push_back({Utf8OfCodePoints(randomText(1 + random() % 9)), Named("t", at, 0), Named("g:", at, 0)});
    }
    memory.SetGroup("g", units);
    for (int query = 0; query < 200; ++query) {
        const std::u32string asked = randomText(1 + random() % 9);
        const std::u32string masked = memory.Masked(asked);
        for (const int minScore : {40, 70, 90}) {
            SuggestOptions options;
            options.minScore = minScore;
            // With room for every unit, the limit cannot hide a difference from the scan.
            options.limit = units.size();
            std::vector<std::pair<int, std::string>> expected;
            for (const MemoryUnit& unit : units) {
                const std::u32string other = memory.Masked(U(unit.original));
                const std::size_t longer = std::max(masked.size(), other.size());
                // The distance never exceeds the longer length, so with that as the bound it is
                // exact.
                int score = SimilarityScore(EditDistance(masked, other, longer), masked.size(), other.size());
                // The same rule as in the memory: 100 for an original equal before masking,
                // otherwise at most 99.
                score = unit.original == Utf8OfCodePoints(asked) ? 100 : std::min(score, 99);
                if (score >= minScore) expected.emplace_back(score, unit.translation);
            }
            std::vector<std::pair<int, std::string>> found;
            for (const Suggestion& suggestion : memory.Suggest(Utf8OfCodePoints(asked), options)) {
                found.emplace_back(suggestion.score, suggestion.translation);
            }
            // Both lists are sorted because this test compares what is found, not the order of
            // equal scores.
            std::sort(expected.begin(), expected.end());
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, expected) << Utf8OfCodePoints(asked) << " at " << minScore;
        }
    }
}

}  // namespace
}  // namespace orvane
