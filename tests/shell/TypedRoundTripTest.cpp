// Text comes back as it was typed: through import, the workbench's readings,
// list --readable and export, into a fresh copy of the game and back out;
// and a kept original that a previous team already half translated.
#include "shell/ExportTranslations.h"
#include "shell/GameEntries.h"
#include "shell/GameRuns.h"
#include "shell/ImportTranslations.h"
#include "shell/OriginalCapture.h"
#include "shell/OriginalGame.h"

#include "RecordingShell.h"
#include "TranslationGame.h"
#include "base/FileIo.h"
#include "base/FileStore.h"
#include "exchange/Context.h"
#include "exchange/Formats.h"
#include "render/ReadableText.h"
#include "script/PhraseList.h"
#include "script/ReplaceMany.h"
#include "text/Fit.h"
#include "text/NamePrefix.h"
#include "text/RunSearch.h"
#include "text/RunStatus.h"
#include "text/RunText.h"
#include "text/TypedText.h"
#include "text/Unshowable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

namespace orvane::test {
namespace {

// Lines in Russian typography as a translator types them, all different.
std::string RussianLine(std::mt19937& random, std::size_t number)
{
    // Latin words are mixed in, so a short line can come out with hardly any Cyrillic; SetUp below
    // draws again when that happens.
    static constexpr std::array words = {
        "давай",      "пойдём", "домой",  "вместе", "сегодня", "дождь", "не",   "ответил", "моя", "для",  "тебя",
        "я",          "ёлка",   "всё",    "Tokyo",  "OK",      "ну",    "ли",   "как",     "в",   "и",    "с",
        "объявление", "мёд",    "Харуто", "часа",   "её",      "школа", "друг", "это",     "вот", "Ясно",
    };
    // The repeated entries are weights: 3 of 11 are empty and 2 of 11 are commas.
    static constexpr std::array after = {"", "", "", ",", ",", "…", ":", ";", "!", "?", "..."};
    static constexpr std::array ends = {".", "!", "?", "...", "?!", "…", "."};
    std::uniform_int_distribution<std::size_t> count(2, 9);
    std::uniform_int_distribution<std::size_t> pick(0, 1000);
    std::string line;
    const std::size_t n = count(random);
    for (std::size_t i = 0; i < n; ++i) {
        // About one gap in nine is a dash with spaces, and about one word in twelve gets quotation
        // marks.
        if (i > 0) line += pick(random) % 9 == 0 ? " — " : " ";
        const bool quoted = pick(random) % 12 == 0;
        if (quoted) line += "«";
        line += words[pick(random) % words.size()];
        if (quoted) line += "»";
        // The last word gets no mark, since the number and the sentence end follow it.
        if (i + 1 < n) line += after[pick(random) % after.size()];
    }
    // The number makes the line unique: neither the words nor the marks hold digits, so two lines
    // with different numbers can't be equal.
    return line + " " + std::to_string(number) + ends[pick(random) % ends.size()];
}

// Counts UTF-8 lead bytes. Each Russian letter is two bytes, the first 0xD0 or 0xD1, and the
// second lies in 0x80 to 0xBF, so no letter counts twice. The quotation marks, dash and ellipsis
// of RussianLine start with other bytes.
std::size_t CyrillicLetters(const std::string& line)
{
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0xD0 || byte == 0xD1;
    }));
}

// Each call has its own state and shell, so one import can affect the next only through the files
// in the folder.
ImportReport Import(const std::filesystem::path& dir, const std::string& name, ImportOptions options = {})
{
    AppState state;
    state.workDir = dir;
    RecordingShell shell;
    const std::vector<std::filesystem::path> files{dir / name};
    return ImportTranslations(state, shell, files, options);
}

// The file name also picks the format, so it has to be one that FindExchangeFormat knows.
void Write(const TranslationGame& game, const std::string& name, const std::vector<ExchangeEntry>& entries)
{
    game.dir.Write(name, FindExchangeFormat(name)->write(entries));
}

// The bytes of every script by name, for comparing two copies of a game or one game before and
// after an import.
std::map<std::string, Bytes> Scripts(const TranslationGame& game)
{
    std::map<std::string, Bytes> scripts;
    for (const std::string& name : game.ScriptNames()) scripts[name] = ReadWholeFile(game.dir / name);
    return scripts;
}

// The first `count` phrase entries still untranslated, each given a line.
std::vector<ExchangeEntry> TranslatedEntries(const TranslationGame& game, std::size_t count,
                                             std::map<std::string, std::string>& typed)
{
    // The fixed seed repeats the same lines on every run, so a failure can be reproduced.
    std::mt19937 random(2121);
    std::vector<ExchangeEntry> chosen;
    for (ExchangeEntry& entry : CollectExchangeEntries(game.dir.path(), {})) {
        // A game with too few free phrases gives a shorter list without an error; the callers
        // check the size for that reason.
        if (chosen.size() == count) break;
        if (IsSpeakerContext(entry.context) || !entry.target.empty()) continue;
        // The number of entries chosen so far serves as the line's number, which makes it unique
        // within one call.
        entry.target = RussianLine(random, chosen.size());
        // Has to come before the entry is moved into the list, which may leave its context and
        // target empty.
        typed[entry.context] = entry.target;
        chosen.push_back(std::move(entry));
    }
    return chosen;
}

// Follows the same lines through each reader in turn: the loaded runs, the readable listing, the
// search and the export. The export then goes into a second, untouched copy, which must end up
// with the same script bytes.
TEST(TypedRoundTrip, TenThousandLinesComeBackAsTypedAndIntoAFreshCopyByteForByte)
{
    const TranslationGame game(80);
    std::map<std::string, std::string> typed;
    const std::vector<ExchangeEntry> entries = TranslatedEntries(game, 10000, typed);
    ASSERT_EQ(entries.size(), 10000u);
    Write(game, "lines.po", entries);
    const ImportReport report = Import(game.dir.path(), "lines.po");
    EXPECT_EQ(DescribeRefusals(report), "");
    EXPECT_EQ(report.Count(ImportOutcome::Changed), 10000u) << DescribeCounts(report);
    // Laid out by Fit, the page shows every line as typed.
    EXPECT_EQ(DescribeUnshowable(report), std::vector<std::string>{});

    // The workbench (find, the checks, the phrase list's filter) and
    // list --readable read each run as typed.
    const GameRuns runs = LoadGameRuns(game.dir.path());
    const std::optional<OriginalGame> original = OriginalGame::Open(game.dir.path());
    std::size_t seen = 0;
    for (const TranslationRun& run : runs.runs) {
        // The loaded run and the exchange entry meet in the context string, built here from the
        // script and line of the run. Runs that got no typed line are skipped.
        const auto found = typed.find(FormatPhraseContext(run.script, run.line));
        if (found == typed.end()) continue;
        // Counted because the loop skips what it doesn't find: if the contexts stopped matching,
        // it would check nothing and still pass.
        ++seen;
        ASSERT_EQ(run.readable, found->second) << run.script << ":" << run.line;
        EXPECT_EQ(run.status, RunStatus::Translated) << found->second;
        // ReadableRunText gets the run in one piece, so tag and text are joined again. The listing
        // may then begin with the tag, hence the comparison of its end only.
        Bytes whole = run.tag;
        whole.insert(whole.end(), run.text.begin(), run.text.end());
        const std::string listed = ReadableRunText(whole, original->Run(run.script, run.line));
        ASSERT_TRUE(listed.ends_with(found->second)) << listed;
    }
    EXPECT_EQ(seen, 10000u);
    const RunMatcher matcher("не ответил");
    for (const std::size_t at : FindGameRuns(runs, matcher)) {
        EXPECT_NE(runs.runs[at].readable.find("не ответил"), std::string::npos);
    }
    // Without a hit the loop above would pass without checking anything.
    EXPECT_FALSE(FindGameRuns(runs, matcher).empty());

    // Export writes the texts as typed.
    const std::vector<ExchangeEntry> exported = CollectExchangeEntries(game.dir.path(), {});
    // Counted for the same reason as the runs above: entries without a typed line are skipped.
    std::size_t compared = 0;
    for (const ExchangeEntry& entry : exported) {
        const auto found = typed.find(entry.context);
        if (found == typed.end()) continue;
        ++compared;
        ASSERT_EQ(entry.target, found->second);
    }
    EXPECT_EQ(compared, 10000u);

    // Into a fresh copy of the game: the same bytes; and out again, the same texts.
    const TranslationGame fresh(80);
    // The whole export goes in, with speaker names and untouched entries, not just the typed
    // lines.
    fresh.dir.Write("all.po", FindExchangeFormat("all.po")->write(exported));
    const ImportReport again = Import(fresh.dir.path(), "all.po");
    EXPECT_EQ(DescribeRefusals(again), "");
    // Compared inside EXPECT_TRUE, so a mismatch doesn't print the contents of the scripts.
    EXPECT_TRUE(Scripts(fresh) == Scripts(game));
    const std::vector<ExchangeEntry> reexported = CollectExchangeEntries(fresh.dir.path(), {});
    // Stops the test on a difference, as the loop below indexes both lists together.
    ASSERT_EQ(reexported.size(), exported.size());
    for (std::size_t i = 0; i < exported.size(); ++i) ASSERT_EQ(reexported[i].target, exported[i].target);
    // And the export of the copy, imported into it, is unchanged throughout.
    fresh.dir.Write("again.po", FindExchangeFormat("again.po")->write(reexported));
    const std::map<std::string, Bytes> before = Scripts(fresh);
    // Both are checked: the report must count no change, and the bytes on disk must agree with it.
    EXPECT_EQ(Import(fresh.dir.path(), "again.po").Count(ImportOutcome::Changed), 0u);
    EXPECT_TRUE(Scripts(fresh) == before);
}

// What earlier exports wrote: the page's reading ("Да．" for Fit's "Да."),
// which must never overwrite the good text it came from.
TEST(TypedRoundTrip, AFileOfPageReadingsImportsAsUnchangedAndWritesNothing)
{
    const TranslationGame game(8);
    std::map<std::string, std::string> typed;
    Write(game, "lines.po", TranslatedEntries(game, 300, typed));
    ASSERT_EQ(typed.size(), 300u);
    const ImportReport first = Import(game.dir.path(), "lines.po");
    ASSERT_EQ(first.Count(ImportOutcome::Changed), 300u) << DescribeRefusals(first) << DescribeCounts(first);

    // Starts from the current export; the loop then replaces the targets of the typed entries with
    // what the page shows for them. The other entries keep their exported text.
    std::vector<ExchangeEntry> old = CollectExchangeEntries(game.dir.path(), {});
    const DirectFiles files;
    const std::optional<OriginalGame> original = OriginalGame::Open(game.dir.path());
    std::size_t differing = 0;
    for (ExchangeEntry& entry : old) {
        if (typed.count(entry.context) == 0) continue;
        // Parsing can't fail here: contexts in the typed map come from phrase entries, as
        // TranslatedEntries leaves speakers out.
        const PhraseContext context = *ParsePhraseContext(entry.context);
        const ScriptBeside script = ReadScriptBeside(files, game.dir.path(), *original, context.script);
        // Phrase numbers start at 1 and the list at 0, so phrase 1 is element 0.
        const ByteView run = script.runs[context.phraseNumber - 1].text;
        // Both sides are taken without their tags, because the target of an entry holds the text
        // alone.
        entry.target = ReadAsShown(TextAfterTag(run), TextAfterTag((*script.original)[context.phraseNumber - 1].text));
        // Adds 1 for each reading that differs from the typed line. The exact total is needed for
        // the message checked below.
        differing += entry.target != typed[entry.context];
    }
    EXPECT_GT(differing, 250u);  // the page reads "．", "　"...: not what was typed
    Write(game, "old.po", old);
    const std::map<std::string, Bytes> before = Scripts(game);
    const ImportReport report = Import(game.dir.path(), "old.po");
    EXPECT_EQ(report.Count(ImportOutcome::Changed), 0u);
    EXPECT_EQ(report.written, false);
    // Just the entries whose page reading differs are reported as the old form. Those that read as
    // typed are plainly unchanged and not part of this number.
    EXPECT_NE(DescribeCounts(report).find(std::to_string(differing) + " unchanged (old export form)"),
              std::string::npos)
        << DescribeCounts(report);
    EXPECT_TRUE(Scripts(game) == before);
}

// Natural lines, imported without options: Fit lays each out so that the
// page shows it as typed; without Fit most would not show so, and are told.
TEST(TypedRoundTrip, AnImportWithoutOptionsShowsEveryLineAsTyped)
{
    const TranslationGame game(6);
    std::map<std::string, std::string> typed;
    const std::vector<ExchangeEntry> entries = TranslatedEntries(game, 200, typed);
    ASSERT_EQ(entries.size(), 200u);
    Write(game, "lines.po", entries);
    ImportOptions noFit;
    noFit.fit = false;
    // The dry run leaves the scripts as they are, so the import below still finds all 200 lines to
    // change.
    noFit.dryRun = true;
    const ImportReport plain = Import(game.dir.path(), "lines.po", noFit);
    // The entries are summed up in one message, not listed one by one.
    ASSERT_EQ(DescribeUnshowable(plain).size(), 1u);
    EXPECT_TRUE(DescribeUnshowable(plain)[0].ends_with(
        " entries will not show as typed; see `orvane-cli qa --only unshowable`"));

    EXPECT_EQ(Import(game.dir.path(), "lines.po").Count(ImportOutcome::Changed), 200u);
    for (const TranslationRun& run : LoadGameRuns(game.dir.path()).runs) {
        const auto found = typed.find(FormatPhraseContext(run.script, run.line));
        if (found == typed.end()) continue;
        // Compares the stored text with the typed line; an empty result means no unit of it would
        // show differently.
        EXPECT_TRUE(FindUnshowableUnits(run.text, found->second).empty()) << found->second;
    }
}

// Runs stored as the phrase editor stores typed text stay as they are when
// the same text comes back, and are told; --refit lays them out by Fit.
TEST(TypedRoundTrip, UnchangedRunsTheEditorStoredAreToldAndRefitLaysThemOut)
{
    const TranslationGame game(3);
    std::map<std::string, std::string> typed;
    const std::vector<ExchangeEntry> entries = TranslatedEntries(game, 100, typed);
    ASSERT_EQ(entries.size(), 100u);
    Write(game, "lines.po", entries);
    // This import does write, unlike the dry run in the test before, so the game now holds the
    // lines without Fit's layout.
    ImportOptions noFit;
    noFit.fit = false;
    ASSERT_EQ(Import(game.dir.path(), "lines.po", noFit).Count(ImportOutcome::Changed), 100u);

    // Those whose bytes Fit would store alike for another typing (the
    // editor's "В 2" is Fit's "В2") read as that one, and are laid out anew.
    const ImportReport unchanged = Import(game.dir.path(), "lines.po");
    // A few changes are allowed for the collisions described above; the other lines must count as
    // unchanged although Fit would store them differently.
    EXPECT_LT(unchanged.Count(ImportOutcome::Changed), 10u);
    const std::vector<std::string> told = DescribeUnshowable(unchanged);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].ends_with(" unchanged entries do not show as typed; `import --refit` lays them out by Fit"));

    ImportOptions refit;
    refit.refit = true;
    const ImportReport laidOut = Import(game.dir.path(), "lines.po", refit);
    // The bound is below 100 because refit need not change every line: the import before may
    // already have laid out a few.
    EXPECT_GT(laidOut.Count(ImportOutcome::Changed), 50u);
    EXPECT_EQ(DescribeUnshowable(laidOut), std::vector<std::string>{});
    for (const TranslationRun& run : LoadGameRuns(game.dir.path()).runs) {
        const auto found = typed.find(FormatPhraseContext(run.script, run.line));
        if (found == typed.end()) continue;
        // No collision is allowed for here: once Fit has laid the lines out, each must read
        // exactly as typed.
        EXPECT_EQ(run.readable, found->second);
    }
}

// An archive a previous team half translated, stored as the phrase editor
// stores typed text: kept as the original, its Russian runs read as their
// text and count as translated, its Japanese ones read as Japanese.
class InheritedTranslation : public ::testing::Test {
protected:
    // Replaces about 38 in 100 of the untranslated runs with Russian lines and notes the expected
    // reading of every run it considered in one of the two maps. The result is written both into
    // the game folder and into its archive folder, so the two hold the same scripts.
    void SetUp() override
    {
        std::mt19937 random(38);
        TypedTextEncoder encoder;
        // Created first because the loop writes the scripts of the archive into it.
        std::filesystem::create_directories(game.dir / "archive");
        for (const std::string& name : game.ScriptNames()) {
            const Bytes script = ReadWholeFile(game.dir / name);
            const std::vector<TextRun> runs = ListTextRuns(script);
            std::vector<RunReplacement> replacements;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                const ByteView run = runs[i].text;
                const std::size_t tag = NamePrefixLength(run);
                // Runs that already count as something other than untranslated stay out of both
                // maps, and the check below passes over them.
                if (StatusOfText(run.first(tag), run.subspan(tag)) != RunStatus::Untranslated) continue;
                // The remainder lies between 0 and 99: values from 38 up keep the Japanese text,
                // values from 0 to 37 get a Russian line.
                if (random() % 100 >= 38) {
                    // Keys use i + 1 because the line of a loaded run counts from 1.
                    japanese[{name, i + 1}] = ReadableOriginalText(run.subspan(tag));
                    continue;
                }
                // The size of the map grows with each line stored, so every line gets its own
                // number; lines drawn again below reuse the number of the one they replace.
                std::string line = RussianLine(random, russian.size());
                while (CyrillicLetters(line) < 2) line = RussianLine(random, russian.size());
                // The original tag is put back in front, so the speaker of the phrase stays the
                // same.
                Bytes text = ComposePhrase(run.first(tag), encoder.Encode(line, "test"));
                PadToWholeUnits(text);
                // Address and size describe the run in the script as it was read. The replacements
                // are therefore collected and handed over together, not applied one at a time,
                // which could move the later runs.
                replacements.push_back({runs[i].address, static_cast<std::uint32_t>(run.size()), text});
                russian[{name, i + 1}] = line;
            }
            const ReplaceManyResult result = ReplaceRuns(script, replacements);
            // A refused replacement would leave Japanese text where the map expects Russian.
            ASSERT_TRUE(result.refused.empty());
            game.dir.Write(name, result.script);
            game.dir.Write("archive/" + name, result.script);
        }
    }

    // Uses the shell of the fixture, so that the test can read the messages afterwards; the state
    // is needed for this one call only.
    void KeepTheArchive()
    {
        AppState state;
        state.workDir = game.dir.path();
        SetOriginalGame(state, shell, "archive");
    }

    // Compares each loaded run with the maps SetUp filled and adds to the collision count. It
    // should run once per test, as a second call would count the same collisions again.
    void ExpectEveryRunReadsAsItWasTyped()
    {
        std::size_t russianSeen = 0;
        std::size_t japaneseSeen = 0;
        for (const TranslationRun& run : LoadGameRuns(game.dir.path()).runs) {
            const std::pair<std::string, std::size_t> key{run.script, run.line};
            if (const auto found = russian.find(key); found != russian.end()) {
                ++russianSeen;
                // A different reading is accepted only if it is a true collision, where Fit stores
                // that reading as the very bytes of the run and nothing in them tells the two
                // typings apart.
                if (run.readable != found->second) {
                    // A known collision: Fit stores the reading alike.
                    ++collisions;
                    // The run was padded to whole units in SetUp, so the reading is tried both as
                    // it is and with a space after it.
                    Bytes padded = FitTypedText(run.readable + " ").stored;
                    EXPECT_TRUE(FitTypedText(run.readable).stored == run.text || padded == run.text)
                        << found->second << " -> " << run.readable;
                }
                // Applies to collisions too: the wording may be ambiguous, the status may not.
                ASSERT_EQ(run.status, RunStatus::Translated) << found->second;
            } else if (const auto was = japanese.find(key); was != japanese.end()) {
                ++japaneseSeen;
                ASSERT_EQ(run.readable, was->second);
                ASSERT_EQ(run.status, RunStatus::Untranslated) << was->second;
            }
        }
        // The totals must match the maps, or runs missing from the load would go unnoticed.
        EXPECT_EQ(russianSeen, russian.size());
        EXPECT_EQ(japaneseSeen, japanese.size());
        // Keeps the limit below meaningful: with more than 500 lines, collisions must stay under 5
        // in 100, so 600 lines allow at most 29.
        EXPECT_GT(russian.size(), 500u);
        EXPECT_LT(collisions, russian.size() / 20);
    }

    // Built without a kept original; the first test relies on that, and the second sets the
    // original itself.
    const TranslationGame game{40, false};
    RecordingShell shell;
    // Kept in the fixture so that the count from the loaded runs can be compared with the count
    // from the export.
    std::size_t collisions = 0;
    // The expected readings, by script name and by line counted from 1. No run is in both maps.
    std::map<std::pair<std::string, std::size_t>, std::string> russian;
    std::map<std::pair<std::string, std::size_t>, std::string> japanese;
};

// With nothing to compare against, the status has to come from the stored text itself.
TEST_F(InheritedTranslation, WithoutAnOriginalEveryRunReadsAsTyped)
{
    ExpectEveryRunReadsAsItWasTyped();
}

// The original now holds the same Russian text as the game, so a run equal to its original must
// still count as translated when that text is Russian.
TEST_F(InheritedTranslation, KeptAsTheOriginalItsRussianRunsCountAsTranslated)
{
    KeepTheArchive();
    const std::vector<std::string> messages = shell.Only({"message"});
    // The warning is the second message. Only its start and end are compared, as the percentage
    // between them depends on the generated lines.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].starts_with("message: Warning: its scripts already hold Russian text in ")) << messages[1];
    EXPECT_TRUE(messages[1].ends_with(" %); they count as translated.")) << messages[1];
    ExpectEveryRunReadsAsItWasTyped();
    const TranslationStats stats = GameStats(LoadGameRuns(game.dir.path(), RunTexts::StatusOnly));
    // At least, not exactly: the game may hold runs that SetUp left alone because they already
    // counted as translated.
    EXPECT_GE(stats.total.translated, russian.size());

    // Exported with its reading as both source and translation, and marked.
    std::size_t exportedCollisions = 0;
    for (const ExchangeEntry& entry : CollectExchangeEntries(game.dir.path(), {})) {
        // Speaker entries have no phrase number, so they are left out before the context is parsed
        // as a phrase.
        if (IsSpeakerContext(entry.context)) continue;
        const PhraseContext context = *ParsePhraseContext(entry.context);
        const auto found = russian.find({context.script, context.phraseNumber});
        if (found == russian.end()) continue;
        ASSERT_EQ(entry.target, entry.source);
        ASSERT_TRUE(entry.keptTranslated);
        // Collisions are counted, not refused, since the export reads the stored bytes and can't
        // recover the other typing either.
        if (entry.source != found->second) ++exportedCollisions;
    }
    // The export must misread just as many lines as the loaded runs did, which ties the two
    // readings together.
    EXPECT_EQ(exportedCollisions, collisions);
    // The name serves to pick the format; the text is taken from the first result in memory.
    const std::string po = ExportTranslations(game.dir.path(), *FindExchangeFormat("x.po"), {}, false)[0].text;
    EXPECT_NE(po.find("#. the kept original is already translated\n"), std::string::npos);
}

}  // namespace
}  // namespace orvane::test
