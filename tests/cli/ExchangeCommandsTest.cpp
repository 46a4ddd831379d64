/*
 * Exercises the export and import commands of orvane-cli on a game of one script. Each test builds
 * a Game, whose folder holds the script and, unless told otherwise, the kept original under
 * .orvane that both commands need. Export turns the two phrases and the speaker name into three
 * entries; import compares an entry's source with the original before it changes the script. The
 * exit status tells the outcomes apart: 0 done, 1 entries refused, 2 wrong usage, 3 unusable
 * input, 4 folder in use.
 */
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "journal/FolderLock.h"

#include <filesystem>

namespace orvane {
namespace {

using test::Quoted;
using test::RunCli;
using test::TempDir;

// ［ハルト］：こんにちは, then はい.
const Bytes kOriginal = {0x00, 0x81, 0x6D, 0x83, 0x6E, 0x83, 0x8B, 0x83, 0x67, 0x81, 0x6E, 0x81, 0x46, 0x82, 0xB1,
                         0x82, 0xF1, 0x82, 0xC9, 0x82, 0xBF, 0x82, 0xCD, 0xFF, 0x00, 0x82, 0xCD, 0x82, 0xA2, 0xFF};

// One script with its original kept.
struct Game {
    explicit Game(bool keepOriginal = true)
    {
        dir.Write("t01.scr", kOriginal);
        // A game that stops here has a script but no original, and both export and import must
        // exit with 3.
        if (!keepOriginal) return;
        std::filesystem::create_directories(dir / ".orvane/original/scripts");
        dir.Write(".orvane/original/scripts/t01.scr", kOriginal);
        dir.Write(".orvane/original/source", std::string("message.arc\n2026-12-22T07:43:00Z\n"));
    }

    test::CliResult Run(const std::string& arguments) const
    {
        return RunCli("-C " + Quoted(dir.path().string()) + " " + arguments);
    }

    TempDir dir;
};

constexpr const char* kTranslatedPo =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n"
    "msgctxt \"t01.scr:2\"\n"
    "msgid \"はい\"\n"
    "msgstr \"Да\"\n"
    "\n"
    "msgctxt \"t01.scr:1\"\n"
    "msgid \"さようなら\"\n"
    "msgstr \"Пока\"\n";

TEST(ExportCommand, WritesThePoToStdoutOrIntoOneFilePerScript)
{
    const Game game;
    const test::CliResult out = game.Run("export --po");
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_NE(out.out.find("msgctxt \"t01.scr:2\"\nmsgid \"はい\"\nmsgstr \"\"\n"), std::string::npos) << out.out;

    const test::CliResult split = game.Run("export --csv --split tr");
    EXPECT_EQ(split.status, 0) << split.err;
    // Two phrases and one speaker name make 3 entries. The phrases go to a folder named after the
    // script and the name to speakers, with one CSV file in each.
    EXPECT_EQ(split.out, "3 entries exported in 2 files\n");
    EXPECT_TRUE(game.dir.Exists("tr/t01.scr/ru.csv"));
    EXPECT_TRUE(game.dir.Exists("tr/speakers/ru.csv"));

    const test::CliResult po = game.Run("export --po --split po --language uk --translator Anna --team 'Fan team'");
    EXPECT_EQ(po.status, 0) << po.err;
    // PO adds a .pot template beside each language file, so the same two folders now get 4 files.
    EXPECT_EQ(po.out, "3 entries exported in 4 files\n");
    EXPECT_TRUE(game.dir.Exists("po/t01.scr/t01.pot"));
    const std::string uk = game.dir.ReadText("po/t01.scr/uk.po");
    EXPECT_NE(uk.find("\"Last-Translator: Anna\\n\"\n\"Language-Team: Fan team\\n\"\n\"Language: uk\\n\""),
              std::string::npos)
        << uk;
}

TEST(ExportCommand, RefusesToSplitIntoTheGameFolderAndWritesNothing)
{
    const Game game;
    // Splitting makes a folder named after each script, and in the game folder that name, t01.scr,
    // already belongs to the script itself.
    const test::CliResult result = game.Run("export --po --split .");
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("is the game folder itself"), std::string::npos) << result.err;
    EXPECT_FALSE(game.dir.Exists("t01.scr/ru.po"));
}

TEST(ImportCommand, TakesTheFilesOfItsLanguageFromASplitFolderAndNamesTheOthers)
{
    const Game game;
    ASSERT_EQ(game.Run("export --po --split po").status, 0);
    // This puts a uk.po beside each ru.po. The import below names no language and takes ru, so it
    // has files to pass over.
    ASSERT_EQ(game.Run("export --po --split po --language uk").status, 0);
    std::string ru = game.dir.ReadText("po/t01.scr/ru.po");
    ru.replace(ru.find("msgid \"はい\"\nmsgstr \"\""), 22, "msgid \"はい\"\nmsgstr \"Да\"");
    game.dir.Write("po/t01.scr/ru.po", ru);
    const test::CliResult result = game.Run("import po");
    EXPECT_EQ(result.status, 0) << result.err;
    // The changed entry is はい; the two skipped ones are the other phrase and the speaker name,
    // whose translations are still empty.
    EXPECT_EQ(result.out,
              "po/speakers/speakers.pot (a template): passed over\n"
              "po/speakers/uk.po (not the language ru): passed over\n"
              "po/t01.scr/t01.pot (a template): passed over\n"
              "po/t01.scr/uk.po (not the language ru): passed over\n"
              "changed 1, unchanged 0, skipped 2 (empty or fuzzy), refused 0\n");
    // c4 e0 is Да in Windows-1251, 2 is the phrase line, and the closing 1 limits the change to
    // this phrase.
    EXPECT_EQ(game.dir.ReadText("update.log"), "t01.scr\r\n\xc4\xe0\r\n2\r\n1\r\n");
}

TEST(ExportCommand, WithoutAKeptOriginalExitsWith3AndWritesNothing)
{
    const Game game(false);
    const test::CliResult result = game.Run("export --po --out all.po");
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("no original game is kept"), std::string::npos) << result.err;
    EXPECT_FALSE(game.dir.Exists("all.po"));
}

TEST(ImportCommand, WithoutAKeptOriginalExitsWith3AndChangesNothing)
{
    const Game game(false);
    game.dir.Write("tr.po", std::string(kTranslatedPo));
    const test::CliResult result = game.Run("import tr.po");
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("no original game is kept"), std::string::npos) << result.err;
    EXPECT_EQ(game.dir.Read("t01.scr"), kOriginal);
}

TEST(ExportCommand, RefusesAmbiguousOrMissingChoicesAsUsageErrors)
{
    const Game game;
    for (const char* words : {"export", "export --po --csv", "export --po --out a.po --split d", "export --yaml",
                              "export --po --language Russian", "export --po --source-as-target", "import",
                              "import x.po --language ../ru"}) {
        EXPECT_EQ(game.Run(words).status, 2) << words;
    }
}

TEST(ImportCommand, PrintsEachRefusalWithItsLineAndTheCountsAndExitsWith1)
{
    const Game game;
    game.dir.Write("tr.po", std::string(kTranslatedPo));
    const test::CliResult dry = game.Run("import tr.po --dry-run");
    // One refused entry is enough for status 1, in a dry run as well, even though the other entry
    // fits.
    EXPECT_EQ(dry.status, 1) << dry.err;
    EXPECT_EQ(dry.out,
              "tr.po:10: refused: source differs from the original of the run (the file belongs to another version "
              "of the game)\n"
              "changed 1, unchanged 0, skipped 0 (empty or fuzzy), refused 1 (dry run: nothing written)\n");
    EXPECT_EQ(game.dir.Read("t01.scr"), kOriginal);
    EXPECT_FALSE(game.dir.Exists("update.log"));

    const test::CliResult done = game.Run("import tr.po");
    // The refusal does not hold back the good entry: the status is still 1, but script, log and
    // page are written.
    EXPECT_EQ(done.status, 1) << done.err;
    EXPECT_NE(game.dir.Read("t01.scr"), kOriginal);
    EXPECT_EQ(game.dir.ReadText("update.log"), "t01.scr\r\n\xc4\xe0\r\n2\r\n1\r\n");
    EXPECT_TRUE(game.dir.Exists("t01.htm"));
}

TEST(ImportCommand, ExitsWith4WhileAnotherProcessHoldsTheFolder)
{
    const Game game;
    game.dir.Write("tr.po", std::string(kTranslatedPo));
    // The test process itself holds the lock until the end of the test. The command is run without
    // --wait, so it gives up with status 4.
    const std::optional<FolderLock> held = FolderLock::TryLock(game.dir.path());
    ASSERT_TRUE(held.has_value());
    const test::CliResult result = game.Run("import tr.po");
    EXPECT_EQ(result.status, 4);
    EXPECT_NE(result.err.find("another Orvane"), std::string::npos) << result.err;
}

TEST(ImportCommand, AFileOfNoKnownFormatIsAnInputError)
{
    const Game game;
    game.dir.Write("tr.txt", std::string("hello"));
    const test::CliResult result = game.Run("import tr.txt");
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("not a PO, XLIFF or CSV file"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace orvane
