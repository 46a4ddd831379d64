/*
 * Runs translation files through the import into generated demo games and compares the resulting
 * folders byte for byte with what the phrase editor, the name editor, an undo or an untouched
 * folder gives. Most tests follow one path: collect the game's entries, set targets, write them as
 * an exchange file into the game folder, import it, then check the report's counts and messages.
 * Because the exchange file lies in the same folder, it must be written before a snapshot is taken
 * or be removed from the comparison afterwards. Export is tested by importing its output again and
 * by handing it to gettext and polib.
 */
#include "shell/ImportTranslations.h"

#include "DemoGame.h"
#include "TranslationGame.h"
#include "exchange/Context.h"
#include "exchange/Formats.h"
#include "exchange/po/Po.h"
#include "journal/FolderLock.h"
#include "journal/JournalHistory.h"
#include "shell/AppState.h"
#include "shell/EditorChanges.h"
#include "shell/ExportTranslations.h"
#include "shell/ScriptView.h"
#include "support/RecordingShell.h"
#include "text/Fit.h"
#include "text/NamePrefix.h"
#include "text/RunText.h"
#include "text/TypedText.h"

#include "text/TypedReading.h"

#include <gtest/gtest.h>

#include "ExchangePeers.h"

#include <cstdlib>
#include <sstream>

namespace orvane::test {
namespace {

// Formats are looked up by file name, so the extension gets a dummy stem. The result is
// dereferenced unchecked, hence the extension must be one that is supported.
const ExchangeFormat& Format(const std::string& extension)
{
    return *FindExchangeFormat("x" + extension);
}

// Imports the named files, in the order given, with a fresh application state that has nothing set
// but the game folder. No script is chosen beforehand, so the import cannot lean on what an editor
// has open.
ImportReport Import(const TranslationGame& game, const std::vector<std::string>& names, ImportOptions options = {})
{
    std::vector<std::filesystem::path> files;
    for (const std::string& name : names) files.push_back(game.dir / name);
    AppState state;
    state.workDir = game.dir.path();
    RecordingShell shell;
    return ImportTranslations(state, shell, files, options);
}

// The extension of the name decides which format the entries are written in.
void WriteEntries(const TranslationGame& game, const std::string& name, const std::vector<ExchangeEntry>& entries)
{
    game.dir.Write(name, FindExchangeFormat(name)->write(entries));
}

// Translations of every kind of length: longer and shorter than the
// original, odd byte counts (padded with a blank), a "я" that would lead a
// unit, ASCII, Japanese kept among Russian, and an empty phrase.
const std::vector<std::string> kTexts = {
    "Привет, мир!",
    "Да.",
    "я",
    "Каждый день я иду домой по длинной дороге.",
    "OK",
    "Ну... はい",
    "Ж",
    "",
    "Это — «кавычки» и \"двойные\"",
    "яяя",
    "  два пробела",
};

// Every other phrase of the first scripts of the demo game translated.
std::vector<ExchangeEntry> Translated(const TranslationGame& game)
{
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    std::size_t next = 0;
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        if (IsSpeakerContext(entries[i].context)) continue;
        // The counter moves on only for phrases that get a text, so skipped speaker entries do not
        // use up a sample.
        const std::string& text = kTexts[next++ % kTexts.size()];
        // An empty target means untranslated and would be passed over, so the empty sample goes in
        // as "…".
        entries[i].target = text.empty() ? "…" : text;
    }
    return entries;
}

std::map<std::string, Bytes> GameFiles(const TranslationGame& game)
{
    std::map<std::string, Bytes> files = game.Snapshot();
    // Anything under .orvane/ is left out, so that folders which reached the same game content by
    // different steps compare equal.
    std::erase_if(files, [](const auto& file) { return file.first.rfind(".orvane/", 0) == 0; });
    return files;
}

TEST(ImportTranslations, WithoutFitGivesTheScriptsPagesAndLogOfThePhraseEditorWithOnlyThisPhrase)
{
    const TranslationGame imported(4);
    const TranslationGame typed(4);
    const std::vector<ExchangeEntry> entries = Translated(imported);
    WriteEntries(imported, "all.po", entries);
    // The editor path below stores the encoded text without laying it out, so Fit has to be off
    // for the bytes to match.
    ImportOptions noFit;
    noFit.fit = false;
    const ImportReport report = Import(imported, {"all.po"}, noFit);
    EXPECT_EQ(report.Count(ImportOutcome::Refused), 0u) << DescribeRefusals(report);
    // Guards against a comparison that would rest on only a handful of changed phrases.
    EXPECT_GT(report.Count(ImportOutcome::Changed), 100u);

    // The same texts typed one by one in the phrase editor, in phrase order.
    AppState state;
    state.workDir = typed.dir.path();
    RecordingShell shell;
    for (const ExchangeEntry& entry : entries) {
        if (entry.target.empty() || IsSpeakerContext(entry.context)) continue;
        const PhraseContext context = *ParsePhraseContext(entry.context);
        // Must come before state.phrases is read, since that list is of the chosen script.
        // Choosing again for each entry also refreshes the list after the previous change.
        ChooseScript(state, shell, context.script);
        // Phrase numbers start at 1 and list positions at 0, so a01.scr:17 is found at index 16.
        const std::size_t index = context.phraseNumber - 1;
        // Each list line carries a prefix of fixed length before the phrase's own bytes; the
        // editor's old text is what follows it.
        const Bytes oldPhrase(state.phrases.lines[index].begin() + kListLinePrefixLength,
                              state.phrases.lines[index].end());
        // A text that already reads as the run does is no change.
        const Bytes tag = FindNamePrefix(oldPhrase);
        // The speaker's tag is cut off before the comparison because the entry's target holds the
        // spoken text alone. Applying an equal text here could rewrite bytes that the import
        // leaves alone as unchanged.
        if (TypedReading(tag, ByteView(oldPhrase).subspan(tag.size())) == entry.target) continue;
        // The old tag goes back in front unchanged, so typing a phrase does not touch the
        // speaker's name.
        const Bytes newPhrase = ComposePhrase(tag, EncodeTypedText(entry.target, ""));
        ApplyPhraseChange(state, shell, {index, state.phrases.entries[index], oldPhrase, newPhrase, true},
                          [](const std::string&) {});
    }
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_FALSE(shell.HasError()) << shell.Only({"error"}).front();

    std::map<std::string, Bytes> expected = GameFiles(typed);
    std::map<std::string, Bytes> got = GameFiles(imported);
    got.erase("all.po");
    // Needed before the loop: a surplus file in the imported folder would go unnoticed there,
    // since the loop walks the expected names only.
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [name, bytes] : expected) EXPECT_TRUE(got[name] == bytes) << name << " differs";
}

// The parameter is the file extension of the format under test.
class FreshExportRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(FreshExportRoundTrip, ImportOfAFreshExportChangesNoByteOfTheFolder)
{
    const TranslationGame game(3);
    std::vector<ExchangeEntry> first = Translated(game);
    // Translated() leaves speakers alone, so a name is set by hand. The assertion makes sure that
    // the first entry really is a speaker before it is overwritten.
    ASSERT_TRUE(IsSpeakerContext(first.front().context));
    first.front().target = "Юки";  // an odd number of bytes: the name editor pads the tag
    WriteEntries(game, "first.po", first);
    ASSERT_EQ(Import(game, {"first.po"}).Count(ImportOutcome::Refused), 0u);

    const std::string name = std::string("again") + GetParam();
    // Exported without splitting, so the first file holds the whole game.
    const std::vector<ExportedFile> exported = ExportTranslations(game.dir.path(), Format(GetParam()), {}, false);
    game.dir.Write(name, exported[0].text);
    // Taken after the export file is written, so the file is in both snapshots. The whole folder
    // is compared here, .orvane/ included: an import that changes nothing must not leave a history
    // step either.
    const std::map<std::string, Bytes> before = game.Snapshot();
    const ImportReport report = Import(game, {name});
    EXPECT_EQ(report.Count(ImportOutcome::Changed), 0u);
    EXPECT_EQ(report.Count(ImportOutcome::Refused), 0u);
    // Without this, an import that skipped every entry would pass as well.
    EXPECT_GT(report.Count(ImportOutcome::Unchanged), 100u);
    EXPECT_FALSE(report.written);
    EXPECT_TRUE(game.Snapshot() == before);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, FreshExportRoundTrip, ::testing::Values(".po", ".xliff", ".csv"));

// One entry of each kind an import refuses or passes over, at known lines.
constexpr const char* kRefusalsPo =
    "msgid \"\"\n"                                      // 1
    "msgstr \"\"\n"                                     // 2
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"  // 3
    "\n"                                                // 4
    "msgctxt \"a01.scr:9999\"\n"                        // 5
    "msgid \"x\"\n"                                     // 6: no such phrase
    "msgstr \"Текст\"\n"                                // 7
    "\n"                                                // 8
    "msgctxt \"z99.scr:1\"\n"                           // 9
    "msgid \"x\"\n"                                     // 10: no such script
    "msgstr \"Текст\"\n"                                // 11
    "\n"                                                // 12
    "msgctxt \"@C1@\"\n"                                // 13
    "msgid \"another version\"\n"                       // 14: source differs
    "msgstr \"Текст\"\n"                                // 15
    "\n"                                                // 16
    "msgctxt \"@C2@\"\n"                                // 17
    "msgid \"@SOURCE2@\"\n"                             // 18: not encodable
    "msgstr \"한국어\"\n"                               // 19
    "\n"                                                // 20
    "msgctxt \"@C3@\"\n"                                // 21
    "msgid \"@SOURCE3@\"\n"                             // 22: too large
    "msgstr \"@HUGE@\"\n"                               // 23
    "\n"                                                // 24
    "#, fuzzy\n"                                        // 25
    "msgctxt \"@C4@\"\n"                                // 26
    "msgid \"@SOURCE4@\"\n"                             // 27: fuzzy, skipped
    "msgstr \"Текст\"\n"                                // 28
    "\n"                                                // 29
    "msgctxt \"@C5@\"\n"                                // 30
    "msgid \"@SOURCE5@\"\n"                             // 31: untranslated, skipped
    "msgstr \"\"\n";                                    // 32

// The import's message word for word, kept apart for the one expectation whose reason depends on
// the demo game's phrases.
constexpr const char* kSourceDiffersText =
    "source differs from the original of the run (the file belongs to another version of the game)";

// Replaces the first occurrence only. The mark must be present: otherwise find() gives npos and
// replace() throws std::out_of_range.
std::string Replaced(std::string text, const std::string& mark, const std::string& by)
{
    text.replace(text.find(mark), mark.size(), by);
    return text;
}

// Escapes the two characters that would end or alter a quoted PO string. Line breaks pass through
// as they are, so the text must not hold any.
std::string EscapedForPo(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Fills the template with real contexts and sources, so that each entry fails for exactly the
// reason meant for it, and then expects the refusals in file order.
TEST(ImportTranslations, RefusesEachBadEntryWithItsFileLineAndWhyAndChangesNothing)
{
    const TranslationGame game(1);
    const std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    // Five phrases that have something to translate, after the speakers.
    std::vector<const ExchangeEntry*> phrases;
    for (const ExchangeEntry& entry : entries) {
        // Keeps pointers into entries, which must therefore stay unchanged while phrases is in
        // use.
        if (!IsSpeakerContext(entry.context) && phrases.size() < 5) phrases.push_back(&entry);
    }
    ASSERT_EQ(phrases.size(), 5u);
    std::string po = kRefusalsPo;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        po = Replaced(po, "@C" + n + "@", phrases[i]->context);
        // The first entry has no source mark, because its wrong source is the point. The others
        // need the true source, or they would be refused for that before their own reason is
        // reached.
        if (i > 0) po = Replaced(po, "@SOURCE" + n + "@", EscapedForPo(phrases[i]->source));
    }
    // Together with the rest of the script, 300000 letters exceed the limit of 300004 bytes that
    // the message names.
    po = Replaced(po, "@HUGE@", std::string(300000, 'W'));
    game.dir.Write("bad.po", po);
    const std::map<std::string, Bytes> before = game.Snapshot();

    const ImportReport report = Import(game, {"bad.po"});
    EXPECT_EQ(DescribeRefusals(report),
              "bad.po:6: refused: names no run: a01.scr has " +
                  std::to_string(ListTextRuns(game.dir.Read("a01.scr")).size()) +
                  " phrases\n"
                  "bad.po:10: refused: names no script of the folder: z99.scr\n"
                  "bad.po:14: refused: source differs from the original of the run (the file belongs to another "
                  "version of the game)\n"
                  "bad.po:18: refused: not encodable: the character '한' has no code in Windows-1251 or Shift-JIS\n"
                  "bad.po:22: refused: would outgrow the script buffer: a01.scr would be larger than 300004 bytes\n");
    // The seven entries divide into five refused and two skipped, the fuzzy one and the one with
    // an empty msgstr.
    EXPECT_EQ(DescribeCounts(report), "changed 0, unchanged 0, skipped 2 (empty or fuzzy), refused 5");
    EXPECT_TRUE(game.Snapshot() == before);
}

TEST(ImportTranslations, TakesFuzzyTranslationsOnlyWhenAskedAndADryRunWritesNothing)
{
    const TranslationGame game(1);
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    ExchangeEntry& phrase = entries.back();
    phrase.target = "Проверить";
    phrase.fuzzy = true;
    WriteEntries(game, "fuzzy.po", entries);
    const std::map<std::string, Bytes> before = game.Snapshot();

    EXPECT_EQ(Import(game, {"fuzzy.po"}).Count(ImportOutcome::Changed), 0u);
    // The three values are, in order, whether fuzzy entries are taken, whether Fit is applied and
    // whether the run is dry.
    const ImportReport dry = Import(game, {"fuzzy.po"}, {true, false, true});
    EXPECT_EQ(dry.Count(ImportOutcome::Changed), 1u);
    // A dry run still reports the files it would write: the script, its page and the log.
    EXPECT_EQ(dry.changedFiles, (std::vector<std::string>{"a01.scr", "a01.htm", "update.log"}));
    EXPECT_TRUE(game.Snapshot() == before);

    // The same import without the dry run must give the same count and this time touch the folder,
    // which shows that the dry run held back a real change.
    EXPECT_EQ(Import(game, {"fuzzy.po"}, {true, false, false}).Count(ImportOutcome::Changed), 1u);
    EXPECT_FALSE(game.Snapshot() == before);
}

TEST(ImportTranslations, IsOneStepOfTheHistoryThatUndoPutsBack)
{
    const TranslationGame game(2);
    const std::map<std::string, Bytes> before = GameFiles(game);
    WriteEntries(game, "all.po", Translated(game));
    ASSERT_TRUE(Import(game, {"all.po"}).written);
    // Many phrases in two scripts were changed, yet the history gains a single step, so one undo
    // is enough.
    EXPECT_EQ(ReadHistory(game.dir.path()).size(), 1u);

    // Undo takes the folder's lock as an argument, so the caller must hold it; here it is taken
    // once the import has returned.
    const FolderLock lock = FolderLock::Lock(game.dir.path());
    ASSERT_TRUE(UndoLastChange(lock).has_value());
    std::map<std::string, Bytes> after = GameFiles(game);
    // Undo puts back what the import changed. The PO file was written by the test itself and so
    // stays in the folder.
    after.erase("all.po");
    EXPECT_TRUE(after == before);
}

TEST(ImportTranslations, ASpeakerEntryRenamesEveryScriptAsTheNameEditorDoes)
{
    const TranslationGame imported(20);
    const TranslationGame renamed(20);
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(imported.dir.path(), {});
    ASSERT_EQ(entries.front().context, "speaker");
    ASSERT_EQ(entries.front().source, "ハルト");
    entries.front().target = "Харуто";
    // The file holds the speaker entry alone, so any difference in the folder comes from the
    // rename.
    WriteEntries(imported, "names.po", {entries.front()});
    const ImportReport report = Import(imported, {"names.po"});
    // The count is of entries, not of scripts: one renamed speaker counts once, however many
    // scripts hold the name.
    EXPECT_EQ(report.Count(ImportOutcome::Changed), 1u) << DescribeRefusals(report);

    AppState state;
    state.workDir = renamed.dir.path();
    RecordingShell shell;
    // The name editor's path: the old prefix is replaced by one built from the encoded new name,
    // in a second game generated alike.
    ApplyRename(state, shell, demo::MainSpeakerFullWidthPrefix(), BuildNamePrefix(EncodeTypedText("Харуто", "")),
                [](const std::string&) {});
    std::map<std::string, Bytes> got = GameFiles(imported);
    got.erase("names.po");
    EXPECT_TRUE(got == GameFiles(renamed));
}

TEST(ImportTranslations, RefusesASecondFileThatChangesTheSameRunAgain)
{
    const TranslationGame game(1);
    // A copy, used for both files, so the two entries differ in nothing but their target.
    ExchangeEntry phrase = CollectExchangeEntries(game.dir.path(), {}).back();
    phrase.target = "Первый";
    WriteEntries(game, "one.po", {phrase});
    phrase.target = "Второй";
    WriteEntries(game, "two.po", {phrase});
    const ImportReport report = Import(game, {"one.po", "two.po"});
    // The order of the files decides: the entry read first wins, and the later one is refused with
    // a pointer to the file and line of the first.
    EXPECT_EQ(DescribeRefusals(report), "two.po:" + std::to_string(report.entries[1].line) +
                                            ": refused: repeats an earlier entry for the same run (one.po:" +
                                            std::to_string(report.entries[0].line) + ", in another file)\n");
    // The refusal of the second entry does not hold back the first.
    EXPECT_EQ(report.Count(ImportOutcome::Changed), 1u);
}

TEST(ImportTranslations, WithFitStoresTheTextAsFitLaysItOut)
{
    const TranslationGame game(1);
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    ExchangeEntry& phrase = entries.back();
    phrase.target = "Я на вокзале, а ты где?";
    WriteEntries(game, "fit.po", {phrase});
    ASSERT_EQ(Import(game, {"fit.po"}, {false, true, false}).Count(ImportOutcome::Changed), 1u);

    const std::vector<TextRun> runs = ListTextRuns(game.dir.Read("a01.scr"));
    const Bytes& run = runs[ParsePhraseContext(phrase.context)->phraseNumber - 1].text;
    // The stored run still starts with the speaker's tag, while Fit is given the spoken text
    // alone, so the tag is cut off before comparing.
    const Bytes stored(run.begin() + static_cast<std::ptrdiff_t>(NamePrefixLength(run)), run.end());
    EXPECT_EQ(stored, FitTypedText(phrase.target).stored);
}

// Every PO file an export writes, one file or split, passes gettext's own
// check, and Python's polib reads the one file back entry for entry.
TEST(ExportTranslations, EveryExportedPoOfTheDemoGamePassesMsgfmtCheck)
{
    const TranslationGame game(0);
    WriteEntries(game, "first.po", Translated(game));
    ASSERT_EQ(Import(game, {"first.po"}).Count(ImportOutcome::Refused), 0u);
    std::vector<ExportedFile> files = ExportTranslations(game.dir.path(), Format(".po"), {}, true);
    files.push_back(ExportTranslations(game.dir.path(), Format(".po"), {}, false).front());
    // The single file is renamed so that it can lie beside the split files in the same folder.
    files.back().name = "all.po";
    WriteSplitFiles(game.dir / "po", files);
    for (const ExportedFile& file : files) {
        // A missing msgfmt makes the command fail, and with it the test, whereas a missing polib
        // further down only skips the rest.
        const std::string command = "msgfmt --check -o /dev/null '" + (game.dir / "po" / file.name).string() +
                                    "' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << file.name;
    }

    const std::optional<std::string> python = FindPythonWithPolib();
    // Stands after the msgfmt checks, so those have run even where polib is not installed.
    if (!python) GTEST_SKIP() << "no python3 with polib (Debian python3-polib)";
    const CommandResult polib = RunCommand(*python + " " + ShellQuoted(ORVANE_POLIB_DUMP) + " " +
                                           ShellQuoted((game.dir / "po/all.po").string()));
    ASSERT_EQ(polib.status, 0) << polib.err;
    const std::vector<ExchangeEntry> ours = ReadPo("all.po", game.dir.ReadText("po/all.po"));
    std::istringstream lines(polib.out);
    std::size_t at = 0;
    for (std::string line; std::getline(lines, line); ++at) {
        // Stops before ours is indexed past its end, should polib list more entries than our own
        // reader.
        ASSERT_LT(at, ours.size());
        const std::string expected = "context=" + ours[at].context + " ";
        ASSERT_EQ(line.substr(0, expected.size()), expected) << "entry " << at;
        const std::string target = " target=" + ours[at].target;
        // A target with a backslash is exempt from the comparison. For the others the line must
        // end with the target, or with the target and the mark for a fuzzy entry.
        EXPECT_TRUE(ours[at].target.find('\\') != std::string::npos || line.ends_with(target) ||
                    line.ends_with(target + " fuzzy"))
            << line;
    }
    // Catches the opposite case, in which polib lists fewer entries than our reader.
    EXPECT_EQ(at, ours.size());
}

}  // namespace
}  // namespace orvane::test

namespace orvane::test {
namespace {

// The PO entry for `context` and `source` translated as `target`.
std::string PoEntry(const std::string& context, const std::string& source, const std::string& target)
{
    return "\nmsgctxt \"" + EscapedForPo(context) + "\"\nmsgid \"" + EscapedForPo(source) + "\"\nmsgstr \"" +
           EscapedForPo(target) + "\"\n";
}

// Mixes two good entries with seven bad ones in one file, to show that a refusal concerns its own
// entry and the rest still goes in.
TEST(ImportTranslations, RefusesEntriesThatNameNothingRightAtTheirLinesAndImportsTheOthers)
{
    const TranslationGame game(2);
    std::vector<const ExchangeEntry*> phrases;
    const std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    for (const ExchangeEntry& entry : entries) {
        if (!IsSpeakerContext(entry.context) && entry.context.starts_with("a02.scr:")) phrases.push_back(&entry);
    }
    ASSERT_GE(phrases.size(), 2u);
    const ExchangeEntry& good = *phrases[0];
    const std::string number = good.context.substr(good.context.find(':') + 1);
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";  // lines 1-2
    po += PoEntry("a02.scr:0", good.source, "Ноль");                                         // msgid on 5
    po += PoEntry("../x/a02.scr:" + number, good.source, "Путь");                            // 9
    po += PoEntry(good.context + " ", good.source, "Пробел");                                // 13
    po += PoEntry("A02.SCR:" + number, good.source, "Регистр");                              // 17
    po += PoEntry(good.context, good.source, "Да");                                          // 21: imported
    po += PoEntry(phrases[1]->context, phrases[1]->source, "Ещё");                           // 25: imported
    // The source has a blank too many, yet the reason expected is the repeat: whether the run was
    // already named is settled before the sources are compared.
    po += "\n#: " + good.context + "\nmsgctxt \"" + good.context + "\"\nmsgid \"" + EscapedForPo(good.source) +
          " \"\nmsgstr \"Снова\"\n";                                                          // 30: source differs
    // Without a msgctxt the entry is placed by its "#:" reference. If a02.scr:1 is the phrase
    // imported above, this is a repeat; if not, it names another run, whose source differs. The
    // expectation allows for both.
    po += "\n#: a02.scr:1\nmsgid \"" + EscapedForPo(good.source) + "\"\nmsgstr \"Снова\"\n";  // 34: the same run again
    // Keeps the colon, so that it can be appended directly to a script name.
    const std::string other = phrases[1]->context.substr(phrases[1]->context.find(':'));
    po += PoEntry("a02.SCR" + other, phrases[1]->source, "Регистр");  // 38: after a02.scr was read
    game.dir.Write("names.po", po);

    const ImportReport report = Import(game, {"names.po"});
    EXPECT_EQ(DescribeRefusals(report),
              "names.po:5: refused: the context \"a02.scr:0\" names phrase 0; phrases are numbered from 1\n"
              "names.po:9: refused: the context \"../x/a02.scr:" +
                  number +
                  "\" names a path; a script is named by its bare file name (as a01.scr:17)\n"
                  "names.po:13: refused: the context \"" +
                  good.context +
                  " \" holds a blank or a line break; a context is SCRIPT:PHRASE (as a01.scr:17) or \"speaker\"\n"
                  "names.po:17: refused: names no script of the folder: A02.SCR; did you mean a02.scr?\n"
                  "names.po:30: refused: repeats an earlier entry for the same run (line 21 of this file)\n"
                  "names.po:34: refused: " +
                  (good.context == "a02.scr:1" ? std::string("repeats an earlier entry for the same run (line 21 of "
                                                             "this file)")
                                               : std::string(kSourceDiffersText)) +
                  "\n"
                  "names.po:38: refused: names no script of the folder: a02.SCR; did you mean a02.scr?\n");
    EXPECT_EQ(report.Count(ImportOutcome::Changed), 2u);
    EXPECT_TRUE(report.written);
}

TEST(ImportTranslations, AFileThatCannotBeReadIsRefusedWholeAtItsLineAndNothingIsWritten)
{
    const TranslationGame game(1);
    ExchangeEntry phrase = CollectExchangeEntries(game.dir.path(), {}).back();
    phrase.target = "Первый";
    WriteEntries(game, "good.po", {phrase});
    game.dir.Write("broken.xliff", std::string("<?xml version=\"1.0\"?>\n<xliff version=\"1.2\">\n<file>\n</xliff>\n"));
    const std::map<std::string, Bytes> before = game.Snapshot();
    try {
        // The good file comes first, so an import that wrote file by file would already have
        // changed the folder when the broken one fails.
        Import(game, {"good.po", "broken.xliff"});
        FAIL() << "a broken file was read";
    } catch (const InputError& error) {
        // The first 15 characters are the file name (12) and ":4:" (3); the parser's own wording
        // after them is left open.
        EXPECT_EQ(std::string(error.what()).substr(0, 15), "broken.xliff:4:") << error.what();
    }
    EXPECT_TRUE(game.Snapshot() == before);
}

TEST(ImportTranslations, CountsTheChangedRunsThatStillHoldJapanese)
{
    const TranslationGame game(1);
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    std::size_t phrases = 0;
    for (ExchangeEntry& entry : entries) {
        // The short circuit keeps speakers out of the count, so exactly the first three phrases
        // get a target: one wholly Russian, two mixed.
        if (IsSpeakerContext(entry.context) || ++phrases > 3) continue;
        entry.target = phrases == 1 ? "Полностью" : "Ну да はい";  // OmegaT's half-segmented lines
    }
    WriteEntries(game, "mixed.po", entries);
    const ImportReport report = Import(game, {"mixed.po"});
    EXPECT_EQ(report.Count(ImportOutcome::Changed), 3u);
    EXPECT_EQ(report.Mixed(), 2u);
    EXPECT_NE(DescribeCounts(report).find("; 2 of the changed runs still hold Japanese (mixed)"), std::string::npos)
        << DescribeCounts(report);
}

// Entries typed with quotes not of the project's style are counted; with
// Fit they are stored as « », without it they keep them.
TEST(ImportTranslations, CountsTheEntriesTypedWithQuotesNotOfTheStyle)
{
    const TranslationGame game(1);
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    // The third text is in the style, since „ “ is right for a quote inside « ». That leaves three
    // of the four to be counted.
    const std::vector<std::string> targets = {"Он сказал \"да\"", "Он сказал „да“", "Он сказал «да „нет“»",
                                              "Он сказал “да”"};
    std::size_t phrases = 0;
    for (ExchangeEntry& entry : entries) {
        if (IsSpeakerContext(entry.context) || phrases == targets.size()) continue;
        entry.target = targets[phrases++];
    }
    ASSERT_EQ(phrases, targets.size());
    WriteEntries(game, "quotes.po", entries);
    struct Case {
        bool fit;
        QuoteStyle style;
        std::vector<std::string> lines;
    };
    for (const Case& c : {
             Case{true, QuoteStyle::Guillemets, {"3 entries use quotes other than « »; Fit stores them as « »"}},
             Case{false,
                  QuoteStyle::Guillemets,
                  {"3 entries use quotes other than « » and keep them; see `orvane-cli qa --only quotes-style`"}},
             Case{false,
                  QuoteStyle::English,
                  {"3 entries use quotes other than “ ” and keep them; see `orvane-cli qa --only quotes-style`"}},
         }) {
        ImportOptions options;
        options.fit = c.fit;
        // Being dry, each case starts from the same folder, and all four entries count as changed
        // again.
        options.dryRun = true;
        // Under the English style the count is three as well, but of other entries: now the text
        // in “ ” is the one that fits.
        options.quoteStyle = c.style;
        const ImportReport report = Import(game, {"quotes.po"}, options);
        EXPECT_EQ(report.Count(ImportOutcome::Changed), targets.size());
        EXPECT_EQ(DescribeQuotes(report, c.style), c.lines) << c.fit;
    }
    ImportOptions one;
    one.dryRun = true;
    ImportReport report = Import(game, {"quotes.po"}, one);
    // Cuts the report down to one entry to reach the singular wording. The entry's after text
    // still has the quotes as typed, although Fit would store others.
    std::erase_if(report.entries, [](const ImportedEntry& entry) { return entry.after != "Он сказал \"да\""; });
    ASSERT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(report.entries[0].otherQuotes, "quote \" where the style is « »");
    EXPECT_EQ(DescribeQuotes(report, QuoteStyle::Guillemets),
              std::vector<std::string>{"1 entry uses quotes other than « »; Fit stores them as « »"});
    EXPECT_TRUE(DescribeQuotes({}, QuoteStyle::Guillemets).empty());
}

// OmegaT translates the <target> of each unit in place and leaves its state
// as it was: with --source-as-target, a target still equal to its source is
// no translation, one that differs is.
TEST(ImportTranslations, TakesOnlyTheTargetsATranslatorChangedFromAnExportWithSourcesAsTargets)
{
    const TranslationGame game(1);
    ExportOptions options;
    options.sourceAsTarget = true;
    std::string xliff = ExportTranslations(game.dir.path(), Format(".xliff"), {}, options)[0].text;
    const std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    // The last untranslated phrase (runs the kept original already holds in
    // Russian come with their translation).
    const auto untranslated =
        std::find_if(entries.rbegin(), entries.rend(), [](const ExchangeEntry& entry) { return entry.target.empty(); });
    ASSERT_NE(untranslated, entries.rend());
    const ExchangeEntry& phrase = *untranslated;
    // These entries are exported with their existing translation, so the import is expected to
    // find them unchanged, not skipped.
    const std::size_t alreadyTranslated = static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const ExchangeEntry& entry) { return !entry.target.empty(); }));
    const std::string unit = "<trans-unit id=\"" + phrase.context + "\"";
    // The search starts at the unit's id, so the target found is that of the chosen phrase and not
    // of an earlier unit.
    const std::size_t target = xliff.find("<target state=\"needs-translation\">", xliff.find(unit));
    const std::size_t text = xliff.find('>', target) + 1;
    // Only the text between the tags is replaced. The state still says needs-translation, so the
    // import has to judge by the text.
    xliff.replace(text, xliff.find("</target>", text) - text, "Переведено");
    game.dir.Write("omegat.xliff", xliff);
    const ImportReport report = Import(game, {"omegat.xliff"});
    EXPECT_EQ(DescribeRefusals(report), "");
    EXPECT_EQ(report.Count(ImportOutcome::Changed), 1u);
    // All the other targets still equal their source. With 10 entries, 3 of them already
    // translated, 10 - 1 - 3 = 6 would be skipped.
    EXPECT_EQ(report.Count(ImportOutcome::Skipped), entries.size() - 1 - alreadyTranslated);
    EXPECT_EQ(report.Count(ImportOutcome::Unchanged), alreadyTranslated);
}

}  // namespace
}  // namespace orvane::test
