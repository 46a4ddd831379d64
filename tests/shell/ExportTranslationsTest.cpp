/*
 * Checks the export of a folder's translations by building small game folders on disk, exporting
 * them and comparing the returned files with text assembled here. An export needs two things in
 * place first: the scripts as they are now, and their originals under .orvane/original with the
 * source note beside them. The expected PO text is put together from a header, a speaker entry and
 * phrase entries, so a change of the output format has to be followed in those helpers. Files are
 * looked up by position, which makes their order part of what is tested.
 */
#include "shell/ExportTranslations.h"

#include "TranslationGame.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "exchange/Formats.h"

#include "journal/JournalHistory.h"
#include "shell/AppState.h"
#include "shell/EditorChanges.h"
#include "shell/ScriptView.h"
#include "support/RecordingShell.h"
#include "text/TypedText.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace orvane::test {
namespace {

// ［ハルト］：こんにちは, then "……" (nothing to translate), then はい.
const Bytes kOriginal = {0x00, 0x81, 0x6D, 0x83, 0x6E, 0x83, 0x8B, 0x83, 0x67, 0x81, 0x6E, 0x81,
                         0x46, 0x82, 0xB1, 0x82, 0xF1, 0x82, 0xC9, 0x82, 0xBF, 0x82, 0xCD, 0xFF,
                         0x00, 0x81, 0x63, 0x81, 0x63, 0xFF, 0x00, 0x82, 0xCD, 0x82, 0xA2, 0xFF};
// The first phrase translated (Привет in Windows-1251) behind the same tag.
const Bytes kTranslated = {0x00, 0x81, 0x6D, 0x83, 0x6E, 0x83, 0x8B, 0x83, 0x67, 0x81, 0x6E,
                           0x81, 0x46, 0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, 0xFF, 0x00, 0x81,
                           0x63, 0x81, 0x63, 0xFF, 0x00, 0x82, 0xCD, 0x82, 0xA2, 0xFF};
// A whole script of one "……" phrase, opened by 0x00 and closed by 0xFF, which gives the export
// nothing to list.
const Bytes kNeutral = {0x00, 0x81, 0x63, 0x81, 0x63, 0xFF};

// The lookup goes by the extension, so a made-up name will do. Dereferencing its result relies on
// .po being a known format.
const ExchangeFormat& Po()
{
    return *FindExchangeFormat("x.po");
}

// A folder of hand-made scripts with their originals.
struct SmallGame {
    SmallGame()
    {
        std::filesystem::create_directories(dir / ".orvane/original/scripts");
        // The second line is the capture time. The expected headers repeat it cut to the minute,
        // so the two must be changed together.
        dir.Write(".orvane/original/source", std::string("message.arc\n2026-12-22T07:43:00Z\n"));
        Add("t01.scr", kOriginal, kTranslated);
        // Having nothing to translate, t02.scr must add no entry to a single file and no folder to
        // a split export.
        Add("t02.scr", kNeutral, kNeutral);
    }

    // Stores both versions under one name, by which the export pairs them. Being const, it lets a
    // test add scripts to a const game.
    void Add(const std::string& name, const Bytes& original, const Bytes& now) const
    {
        dir.Write(".orvane/original/scripts/" + name, original);
        dir.Write(name, now);
    }

    TempDir dir;
};

// The header of the small game's export by "Anna", its team left to the
// folder's name and its dates those of the original's capture (no change
// has been made through the history yet).
std::string PoHeader(const SmallGame& game, const std::string& language = "ru",
                     const std::string& pluralForms =
                         "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && "
                         "n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);")
{
    // The temporary folder's name is not known beforehand, so the header takes it from the game at
    // hand.
    const std::string folder = game.dir.path().filename().string();
    return "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: " +
           folder +
           "\\n\"\n"
           "\"POT-Creation-Date: 2026-12-22 07:43+0000\\n\"\n"
           "\"PO-Revision-Date: 2026-12-22 07:43+0000\\n\"\n"
           "\"Last-Translator: Anna <anna@example.org>\\n\"\n"
           "\"Language-Team: " +
           folder +
           "\\n\"\n"
           "\"Language: " +
           language +
           "\\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n"
           "\"Plural-Forms: " +
           pluralForms + "\\n\"\n";
}

// Sets no team, which is why the expected header falls back to the folder's name for it.
ExportOptions ByAnna(bool split, const std::string& language = "ru")
{
    ExportOptions options;
    options.split = split;
    options.language = language;
    options.translator = "Anna <anna@example.org>";
    return options;
}

// A speaker's name is an entry of its own. Its msgstr is empty because the tag in the translated
// script still holds the Japanese name.
constexpr const char* kSpeakerEntry =
    "#: speaker\n"
    "msgctxt \"speaker\"\n"
    "msgid \"ハルト\"\n"
    "msgstr \"\"\n";

// Address and length describe the original, not the translation. The first phrase takes 24 bytes
// there and the "……" phrase 6, so the third starts at 30 = 0x1e, while in the translated script it
// starts at 26. The 11 units are the six characters of the tag and the five of こんにちは. The skipped
// "……" still counts as a phrase, hence number 3 after number 1.
constexpr const char* kPhraseEntries =
    "#. speaker: ハルト\n"
    "#. address: 0x00000000\n"
    "#. length: 11 units\n"
    "#: t01.scr:1\n"
    "msgctxt \"t01.scr:1\"\n"
    "msgid \"こんにちは\"\n"
    "msgstr \"Привет\"\n"
    "\n"
    "#. address: 0x0000001e\n"
    "#. length: 2 units\n"
    "#: t01.scr:3\n"
    "msgctxt \"t01.scr:3\"\n"
    "msgid \"はい\"\n"
    "msgstr \"\"\n";

TEST(ExportTranslations, WritesSpeakersThenEveryPhraseWithSomethingToTranslateAgainstItsOriginal)
{
    const SmallGame game;
    const std::vector<ExportedFile> files = ExportTranslations(game.dir.path(), Po(), {}, ByAnna(false));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].text, PoHeader(game) + "\n" + kSpeakerEntry + "\n" + kPhraseEntries);
    EXPECT_EQ(files[0].entries, 3u);
}

// The template of a PO file: the same entries, no translation, no language.
std::string Template(std::string po, const SmallGame& game)
{
    // Relies on po starting with the default "ru" header: exactly that many characters are swapped
    // for a header with an empty language.
    po.replace(0, PoHeader(game).size(), PoHeader(game, ""));
    const std::string plural = "\"Plural-Forms: ";
    // Erases the whole plural line with its real newline. The \n written inside the quotes is a
    // backslash and a letter, so the search does not stop there.
    po.erase(po.find(plural), po.find('\n', po.find(plural)) + 1 - po.find(plural));
    // Empties the translations that begin with П, which covers Привет. A fixture translation
    // starting with another letter would stay in the expected template. Each replacement removes
    // its own match, so the loop ends.
    for (std::size_t at = po.find("msgstr \"П"); at != std::string::npos; at = po.find("msgstr \"П")) {
        po.replace(at, po.find('\n', at) - at, "msgstr \"\"");
    }
    return po;
}

TEST(ExportTranslations, SplitWritesAFolderPerScriptWithItsTemplateAndTheSpeakersInAFolderOfTheirOwn)
{
    const SmallGame game;
    game.Add("speakers.scr", kOriginal, kOriginal);  // a script of that name cannot take the speakers' place
    const std::vector<ExportedFile> files = ExportTranslations(game.dir.path(), Po(), {}, ByAnna(true));
    std::vector<std::string> names;
    for (const ExportedFile& file : files) names.push_back(file.name);
    // The speakers come first, then the scripts by name, each with its translation before its
    // template. Script folders keep the .scr, which keeps speakers.scr apart from speakers, while
    // a template drops it.
    EXPECT_EQ(names, (std::vector<std::string>{"speakers/ru.po", "speakers/speakers.pot", "speakers.scr/ru.po",
                                               "speakers.scr/speakers.pot", "t01.scr/ru.po", "t01.scr/t01.pot"}));
    EXPECT_EQ(files[0].text, PoHeader(game) + "\n" + kSpeakerEntry);
    EXPECT_EQ(files[4].text, PoHeader(game) + "\n" + kPhraseEntries);
    EXPECT_EQ(files[5].text, Template(files[4].text, game));
    // One speaker and two phrases from each of two scripts. The speaker counts once though both
    // scripts name him, and the templates do not count.
    EXPECT_EQ(ExportedEntries(files), 1u + 2u + 2u);

    WriteSplitFiles(game.dir / "po", files);
    EXPECT_EQ(game.dir.ReadText("po/t01.scr/ru.po"), files[4].text);
    EXPECT_EQ(game.dir.ReadText("po/speakers/speakers.pot"), files[1].text);
}

TEST(ExportTranslations, NamesFilesAndPluralFormsByTheLanguageAndRefusesAnythingElse)
{
    const SmallGame game;
    const std::vector<ExportedFile> files = ExportTranslations(game.dir.path(), Po(), {}, ByAnna(true, "uk"));
    EXPECT_EQ(files[2].name, "t01.scr/uk.po");
    // Only the start of the file is compared, as long as the expected header, since the entries
    // are tested elsewhere.
    EXPECT_EQ(files[2].text.substr(0, PoHeader(game, "uk").size()), PoHeader(game, "uk"));
    const std::vector<ExportedFile> japanese = ExportTranslations(game.dir.path(), Po(), {}, ByAnna(false, "ja"));
    EXPECT_EQ(japanese[0].text.substr(0, PoHeader(game, "ja", "nplurals=1; plural=0;").size()),
              PoHeader(game, "ja", "nplurals=1; plural=0;"));
    const std::vector<ExportedFile> xliff =
        ExportTranslations(game.dir.path(), *FindExchangeFormat("x.xliff"), {}, ByAnna(true, "pt_BR"));
    // Without templates the translation of t01.scr follows the speakers' file directly, so it
    // stands at 1, where PO has it at 2.
    EXPECT_EQ(xliff[1].name, "t01.scr/pt_BR.xliff");
    EXPECT_NE(xliff[1].text.find("target-language=\"pt_BR\""), std::string::npos);
    EXPECT_EQ(xliff.size(), 2u);  // no templates beside XLIFF
    // The language becomes part of a file name, so besides wrong case and wrong length a code with
    // path separators has to be refused too.
    for (const char* bad : {"", "RU", "russian", "ru/../x", "r"}) {
        EXPECT_THROW(ExportTranslations(game.dir.path(), Po(), {}, ByAnna(true, bad)), InputError) << bad;
    }
}

TEST(ExportTranslations, DatesTheFilesByTheFolderHistorySoThatAnUnchangedFolderExportsTheSameBytes)
{
    const SmallGame game;
    const std::string first = ExportTranslations(game.dir.path(), Po(), {}, ByAnna(false))[0].text;
    EXPECT_EQ(ExportTranslations(game.dir.path(), Po(), {}, ByAnna(false))[0].text, first);

    // One change through the history moves PO-Revision-Date to its time.
    AppState state;
    state.workDir = game.dir.path();
    RecordingShell shell;
    // Fills state.phrases, which the next lines read, so the working directory has to be set
    // before and the change made after.
    ChooseScript(state, shell, "t01.scr");
    // A list line holds a prefix before the phrase's own bytes. Index 2 is the third phrase, はい.
    const Bytes oldPhrase(state.phrases.lines[2].begin() + kListLinePrefixLength, state.phrases.lines[2].end());
    ApplyPhraseChange(state, shell, {2, state.phrases.entries[2], oldPhrase, EncodeTypedText("Да", ""), true},
                      [](const std::string&) {});
    ASSERT_FALSE(shell.HasError());
    const std::vector<HistoryEntry> history = ReadHistory(game.dir.path());
    // With exactly one entry, history[0] is surely the change just made.
    ASSERT_EQ(history.size(), 1u);
    char date[32];
    // The expected date comes from the recorded change, not from the clock, so a minute passing
    // before the export cannot break the test.
    const std::time_t time = static_cast<std::time_t>(history[0].change.time);
    std::tm utc{};
    // The header states +0000, so the time has to be broken down as UTC and not as local time.
    gmtime_r(&time, &utc);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M+0000", &utc);
    const std::string second = ExportTranslations(game.dir.path(), Po(), {}, ByAnna(false))[0].text;
    EXPECT_NE(second.find(std::string("\"PO-Revision-Date: ") + date + "\\n\"\n"), std::string::npos) << second;
    EXPECT_NE(second.find("\"POT-Creation-Date: 2026-12-22 07:43+0000\\n\"\n"), std::string::npos);
    EXPECT_EQ(ExportTranslations(game.dir.path(), Po(), {}, ByAnna(false))[0].text, second);

    // Split, the change dates its script's files; the speakers' file keeps
    // its date until a rename.
    const std::vector<ExportedFile> split = ExportTranslations(game.dir.path(), Po(), {}, ByAnna(true));
    ASSERT_EQ(split[2].name, "t01.scr/ru.po");
    EXPECT_NE(split[2].text.find(std::string("\"PO-Revision-Date: ") + date + "\\n\"\n"), std::string::npos);
    // PoHeader holds the capture time as revision date, so this fails if a phrase change also
    // moves the speakers' date.
    EXPECT_EQ(split[0].text.substr(0, PoHeader(game).size()), PoHeader(game));
}

TEST(ExportTranslations, RefusesToSplitIntoTheGameFolderItself)
{
    const SmallGame game;
    // The "." makes the path differ as text while it still names the game folder, so comparing the
    // two strings would not be enough.
    EXPECT_THROW(CheckSplitFolder(game.dir.path(), game.dir.path() / "."), InputError);
    EXPECT_NO_THROW(CheckSplitFolder(game.dir.path(), game.dir.path() / "po"));
}

TEST(ExportTranslations, IsRefusedWithoutAKeptOriginal)
{
    // The second argument leaves out the kept original. The exception is caught by hand because
    // its file and reason are checked, not just its type.
    const TranslationGame game(2, false);
    try {
        CollectExchangeEntries(game.dir.path(), {});
        FAIL() << "exported without an original";
    } catch (const InputError& error) {
        EXPECT_EQ(error.file(), (game.dir.path() / ".orvane/original").string());
        EXPECT_NE(error.reason().find("no original game is kept"), std::string::npos);
    }
}

TEST(ExportTranslations, RefusesAScriptThatDoesNotPairWithItsOriginal)
{
    const SmallGame game;
    // The original has three phrases and the current script one, so phrases cannot be matched by
    // number.
    game.Add("t03.scr", kOriginal, kNeutral);
    EXPECT_THROW(CollectExchangeEntries(game.dir.path(), {"t03.scr"}), InputError);
}

}  // namespace
}  // namespace orvane::test
