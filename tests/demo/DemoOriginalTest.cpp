// The demo game's untranslated original: the same scripts with every
// translated line in Japanese, matched to the translated game run by run, and
// kept on disk where the tool keeps the original of a game.

#include "DemoWalk.h"

#include "script/PhraseList.h"
#include "shell/OriginalGame.h"
#include "support/TempDir.h"
#include "text/RunStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace orvane::demo::test {
namespace {

// A script with the text of its runs taken out and every address field
// holding the address it names in that shortened script: two scripts that
// differ only in the text of their runs come out the same.
Bytes WithoutRunText(ByteView script)
{
    const WalkRecord walk = WalkScript(script);
    std::vector<std::uint32_t> fields = walk.jumpFields;
    // A 0x13 holds its operands up to a 0xFF, then the field naming its table.
    for (const auto& [instruction, table] : walk.labels) {
        // The search starts behind the opcode byte. For 13 01 FF at address 0 it finds the 0xFF at
        // 2, so the field begins at 3. These fields are added by hand because the record keeps
        // them out of jumpFields.
        const auto end = std::find(script.begin() + instruction + 1, script.end(), 0xFF);
        fields.push_back(static_cast<std::uint32_t>(end - script.begin()) + 1);
    }

    // Subtracts the text of the runs that begin before the position. A run that begins exactly
    // there counts as behind it, so its own address stays put. With a run at 7 holding two text
    // bytes, address 7 stays 7 and address 11 becomes 9. The early break relies on the runs being
    // in ascending order.
    auto shortened = [&walk](std::uint32_t position) {
        std::uint32_t removed = 0;
        for (const TextRunSeen& run : walk.runs) {
            if (run.address >= position) break;
            removed += static_cast<std::uint32_t>(run.text.size());
        }
        return position - removed;
    };
    Bytes copy(script.begin(), script.end());
    for (const std::uint32_t field : fields) {
        // The address is read from the untouched script and written to the copy at the same
        // offset. This has to happen before any text is cut out, while the field positions still
        // hold.
        const std::uint32_t value = shortened(AddressAt(script, field));
        // Addresses are stored with the lowest byte first, in four bytes.
        for (int at = 0; at < 4; ++at) copy[field + at] = static_cast<std::uint8_t>(value >> (8 * at));
    }
    Bytes result;
    std::size_t copied = 0;
    for (const TextRunSeen& run : walk.runs) {
        // Only the text goes: the 0x00 before it and the 0xFF behind it are copied, so 00 C4 E0 FF
        // becomes 00 FF. A run added or lost in one script therefore still shows up in the
        // comparison.
        const std::size_t textBegin = run.address + 1;
        result.insert(result.end(), copy.begin() + copied, copy.begin() + textBegin);
        copied = textBegin + run.text.size();
    }
    result.insert(result.end(), copy.begin() + copied, copy.end());
    return result;
}

// Run numbers count from 0 in the order of ListTextRuns, so they index its result directly; the
// failure messages add 1.
std::set<std::size_t> TranslatedRunNumbers(const AnnotatedScript& script)
{
    std::set<std::size_t> runs;
    for (const TypedRun& typed : script.translatedRuns) runs.insert(typed.run);
    return runs;
}

// Reads the text as two-byte Shift JIS units, high byte first. 82 A0 gives 0x82A0, which falls in
// the first kana range. Punctuation such as the ellipsis has the lead byte 0x81 and does not count
// as a letter. A lone last byte is ignored.
bool HoldsJapaneseLetter(ByteView text)
{
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const unsigned unit = text[i] << 8 | text[i + 1];
        const bool kana = (unit >= 0x829F && unit <= 0x82F1) || (unit >= 0x8340 && unit <= 0x8396);
        const bool kanji = (text[i] >= 0x88 && text[i] <= 0x9F) || (text[i] >= 0xE0 && text[i] <= 0xEA);
        if (kana || kanji) return true;
    }
    return false;
}

TEST(DemoOriginal, EveryScriptHasAnOriginalWithTheSameRunsInTheSameInstructions)
{
    for (const AnnotatedScript& script : Game()) {
        SCOPED_TRACE(script.script.name);
        EXPECT_EQ(script.original.name, script.script.name);
        // The comparison below is built on the walk of both scripts, so the original must first
        // walk without undefined or unterminated instructions.
        const WalkRecord walk = WalkScript(script.original.bytes);
        EXPECT_TRUE(walk.undefined.empty());
        EXPECT_TRUE(walk.unterminated.empty());
        EXPECT_EQ(ListTextRuns(script.original.bytes).size(), ListTextRuns(script.script.bytes).size());
        EXPECT_EQ(walk.tables.size(), WalkScript(script.script.bytes).tables.size());
        EXPECT_TRUE(WithoutRunText(script.original.bytes) == WithoutRunText(script.script.bytes))
            << "instructions or the places their addresses name differ";
    }
}

TEST(DemoOriginal, RunsNotTranslatedAreTheirOriginalsByteForByte)
{
    std::size_t same = 0;
    for (const AnnotatedScript& script : Game()) {
        SCOPED_TRACE(script.script.name);
        const std::vector<TextRun> runs = ListTextRuns(script.script.bytes);
        const std::vector<TextRun> originals = ListTextRuns(script.original.bytes);
        // An assertion and not an expectation, since the loop indexes both lists with the same
        // number. A mismatch ends the whole test, not only this script.
        ASSERT_EQ(runs.size(), originals.size());
        const std::set<std::size_t> translated = TranslatedRunNumbers(script);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (translated.count(i) != 0) continue;
            EXPECT_EQ(runs[i].text, originals[i].text) << "run " << i + 1;
            ++same;
        }
        // Without a translated run no text changes length and no address moves, so the scripts
        // must agree in every byte, instructions included.
        if (translated.empty()) {
            EXPECT_EQ(script.original.bytes, script.script.bytes);
        }
    }
    // Keeps the test from passing with few or no runs compared.
    EXPECT_GT(same, 50000u);
}

TEST(DemoOriginal, TranslatedRunsDifferAndTheirOriginalsAreJapaneseUnderTheSameSpeakerTag)
{
    std::size_t translatedRuns = 0, withLetters = 0;
    for (const AnnotatedScript& script : Game()) {
        SCOPED_TRACE(script.script.name);
        const std::vector<TextRun> runs = ListTextRuns(script.script.bytes);
        const std::vector<TextRun> originals = ListTextRuns(script.original.bytes);
        ASSERT_EQ(runs.size(), originals.size());
        for (const TypedRun& typed : script.translatedRuns) {
            // The run number comes from the generator's record, so it is checked before it is used
            // as an index.
            ASSERT_LT(typed.run, runs.size());
            const Bytes& run = runs[typed.run].text;
            const Bytes& original = originals[typed.run].text;
            EXPECT_NE(run, original) << "run " << typed.run + 1;
            // The comparison of the tags and the subspan below both need the original to hold at
            // least prefixSize bytes.
            ASSERT_GE(original.size(), typed.prefixSize);
            EXPECT_TRUE(std::equal(run.begin(), run.begin() + typed.prefixSize, original.begin()))
                << "run " << typed.run + 1 << " has another speaker tag in the original";
            EXPECT_LE(original.size(), kMaxRunBytes);
            ++translatedRuns;
            // The speaker tag is left out, because letters in it would make a line count even when
            // its own text has none.
            if (HoldsJapaneseLetter(ByteView(original).subspan(typed.prefixSize))) ++withLetters;
        }
    }
    EXPECT_GT(translatedRuns, 5000u);
    // Only the stock line "……" translates a line without letters.
    EXPECT_GT(withLetters * 100, translatedRuns * 97) << withLetters << " of " << translatedRuns;
}

TEST(DemoOriginal, RunStatusesAgainstTheOriginalAreMostlyUntranslatedWithSomeTranslatedAndNeutral)
{
    std::map<RunStatus, std::size_t> counts;
    std::size_t all = 0;
    for (const AnnotatedScript& script : Game()) {
        const std::vector<TextRun> runs = ListTextRuns(script.script.bytes);
        const std::vector<TextRun> originals = ListTextRuns(script.original.bytes);
        const std::set<std::size_t> translated = TranslatedRunNumbers(script);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const RunStatus status = StatusOfRun(runs[i].text, originals[i].text);
            // Indexing the map creates a missing count as zero, so a status that never occurs
            // still compares properly below.
            ++counts[status];
            ++all;
            // Neutral is accepted on both sides, so the generator's record decides only between
            // Translated and Untranslated.
            if (translated.count(i) != 0) {
                EXPECT_TRUE(status == RunStatus::Translated || status == RunStatus::Neutral)
                    << script.script.name << " run " << i + 1 << ": " << RunStatusName(status);
            } else {
                EXPECT_TRUE(status == RunStatus::Untranslated || status == RunStatus::Neutral)
                    << script.script.name << " run " << i + 1 << ": " << RunStatusName(status);
            }
        }
    }
    // Chapter a is mostly, b partly and c a little translated: about a tenth of the game.
    EXPECT_GT(counts[RunStatus::Translated] * 100, all * 5);
    // Together with the line above this is an open range: of 60000 runs, more than 3000 and fewer
    // than 12000 must be translated.
    EXPECT_LT(counts[RunStatus::Translated] * 100, all * 20);
    EXPECT_GT(counts[RunStatus::Untranslated] * 100, all * 70);
    EXPECT_GT(counts[RunStatus::Neutral], 0u);  // empty windows and "……"
    EXPECT_LT(counts[RunStatus::Neutral] * 100, all * 10);
    EXPECT_EQ(counts[RunStatus::Mixed], 0u) << "every translated demo line is wholly Russian";
}

TEST(DemoOriginal, IsWrittenWithTheGameWhereTheToolKeepsItsOriginal)
{
    const orvane::test::TempDir temp;
    // The game has to be on disk before Open looks for its original there.
    WriteDemoGame(temp.path());
    const std::optional<OriginalGame> original = OriginalGame::Open(temp.path());
    ASSERT_TRUE(original.has_value());
    EXPECT_EQ(original->source().from, "demo game generator");
    EXPECT_EQ(original->source().capturedAt, "2026-01-01T00:00:00Z");
    // The file holds the two values checked above, one to a line, each closed by a newline.
    EXPECT_EQ(temp.Read(".orvane/original/source"), ToBytes("demo game generator\n2026-01-01T00:00:00Z\n"));
    ASSERT_EQ(original->scriptNames().size(), kDemoScriptCount);
    for (const AnnotatedScript& script : Game()) {
        EXPECT_EQ(temp.Read(".orvane/original/scripts/" + script.original.name), script.original.bytes)
            << script.original.name;
    }
}

// The original's counterpart of the game's fingerprint: it must come out the
// same on every machine, as the game does.
TEST(DemoOriginal, MatchesItsKnownFingerprint)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a, 64 bits
    for (const AnnotatedScript& script : Game()) {
        // The hash runs on from script to script, so it depends on their order as well as on their
        // bytes, but not on their names. The exclusive or comes before the multiplication, which
        // wraps at 64 bits. Any intended change to the generated originals needs a new expected
        // value below.
        for (const std::uint8_t byte : script.original.bytes) hash = (hash ^ byte) * 0x100000001B3ull;
    }
    EXPECT_EQ(hash, 0xE7F6C115F5BE11B0ull) << std::hex << hash;
}

}  // namespace
}  // namespace orvane::demo::test
