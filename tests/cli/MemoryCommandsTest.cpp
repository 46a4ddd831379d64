// suggest, tm and glossary on a small game in translation whose original is
// kept, and qa's glossary check over it.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "TempDir.h"
#include "WorkbenchGame.h"
#include "text/Fit.h"
#include "text/NamePrefix.h"
#include "text/TypedText.h"

#include <filesystem>

namespace orvane {
namespace {

using test::Quoted;
using test::RunCli;

// Encodes the text as typed, with no layout step. The Japanese runs and the name handed to
// BuildNamePrefix are made this way; the Russian sentences go through Fitted.
Bytes Typed(const std::string& utf8)
{
    return EncodeTypedText(utf8, "test");
}

// Lays the text out and fails the test, naming the text, if it does not fit. The check is an
// EXPECT because ASSERT returns without a value and so cannot stand in a function that returns
// Bytes.
Bytes Fitted(const std::string& utf8)
{
    const FitResult fit = FitTypedText(utf8);
    EXPECT_TRUE(fit.fitted()) << utf8;
    return fit.stored;
}

Bytes Joined(const Bytes& a, const Bytes& b)
{
    Bytes joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

// a01.scr, each run as the original has it and as it stands:
//   1 ［翔太］：雨が降っている。   [ Сёта] : Идёт дождь.     translated
//   2 雨が降っている。             the same                   untranslated: line 1's text, 100
//   3 翔太は学校に行った。         Сёта пошёл в школу.        translated
//   4 千尋は学校に行った。         the same                   another name than line 3: 99
//   5 千尋が学校へ行った。         the same                   a name and two particles: >= 70
//   6 明日は晴れるでしょう。       the same                   nothing like it
//   7 ［千尋］：ありがとう。       the same                   the memory file has it
//   8 翔太と話した。               Я говорил с Шоутой.        the glossary's Сёта missing
//   9 翔太と会った。               Я встретил Сёту.           the glossary's Сёта, inflected
class MemoryCommands : public ::testing::Test {
protected:
    // Writes the current script and its kept original side by side, so that the commands can pair
    // run N of one with run N of the other.
    MemoryCommands()
    {
        const std::vector<Bytes> original = {
            Typed("［翔太］：雨が降っている。"), Typed("雨が降っている。"),     Typed("翔太は学校に行った。"),
            Typed("千尋は学校に行った。"),       Typed("千尋が学校へ行った。"), Typed("明日は晴れるでしょう。"),
            Typed("［千尋］：ありがとう。"),     Typed("翔太と話した。"),       Typed("翔太と会った。"),
        };
        // Starting from a copy leaves the runs not replaced below byte for byte equal to their
        // originals, which is what makes them untranslated. Index N here is line N + 1 in the
        // commands.
        std::vector<Bytes> current = original;
        current[0] = Joined(BuildNamePrefix(Typed("Сёта")), Fitted("Идёт дождь."));
        current[2] = Fitted("Сёта пошёл в школу.");
        current[7] = Fitted("Я говорил с Шоутой.");
        current[8] = Fitted("Я встретил Сёту.");
        dir_.Write("a01.scr", test::WorkbenchGame::ScriptOf(current));
        // Made before the two writes below, which go into these directories.
        std::filesystem::create_directories(dir_ / ".orvane/original/scripts");
        // Two lines: where the original came from and when it was taken. No test here needs the
        // archive to exist, since the scripts are read from the scripts folder beside this file.
        dir_.Write(".orvane/original/source", std::string("/games/message.arc\n2026-12-22T07:00:00Z\n"));
        dir_.Write(".orvane/original/scripts/a01.scr", test::WorkbenchGame::ScriptOf(original));
    }

    // Runs the command line tool with the test's folder as its game folder. The arguments are
    // passed on as they are, so a caller must quote whatever holds blanks.
    test::CliResult Run(const std::string& arguments) const
    {
        return RunCli("-C " + Quoted(dir_.path().string()) + " " + arguments);
    }

    std::string Path(const std::string& name) const { return Quoted((dir_ / name).string()); }

    void WriteTeamMemory(const std::string& name, const std::string& language = "ru-RU") const
    {
        dir_.Write(name,
                   "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"ja\"/><body>\n"
                   "<tu><tuv xml:lang=\"ja\"><seg>ありがとう。</seg></tuv>\n"
                   "<tuv xml:lang=\"" +
                       language + "\"><seg>Спасибо!</seg></tuv></tu>\n</body></tmx>\n");
    }

    test::TempDir dir_;
};

TEST_F(MemoryCommands, SuggestOffersEqualOriginalsAtHundredAndLinesDifferingByANameOrParticleMarked)
{
    const test::CliResult equal = Run("suggest a01.scr 2");
    EXPECT_EQ(equal.status, 0) << equal.err;
    EXPECT_EQ(equal.out, "100  a01.scr:1  Идёт дождь.\n     雨が降っている。\n");

    // The marks surround the part of the found original that differs from the line asked about,
    // here the name. The score is padded to three places, hence the leading blank before 99.
    const test::CliResult name = Run("suggest a01.scr 4");
    EXPECT_EQ(name.status, 0) << name.err;
    EXPECT_EQ(name.out, " 99  a01.scr:3  Сёта пошёл в школу.\n     ⟪翔太⟫は学校に行った。\n");

    // The spans count characters of the found original, not bytes: 0 to 2 is 翔太は against 千尋が, and
    // 5 is に against へ.
    const test::CliResult particle = Run("suggest a01.scr 5 --json");
    EXPECT_EQ(particle.status, 0) << particle.err;
    EXPECT_EQ(particle.out,
              "[\n  {\n    \"text\": \"Сёта пошёл в школу.\",\n    \"score\": 77,\n"
              "    \"source\": \"a01.scr:3\",\n    \"original\": \"翔太は学校に行った。\",\n"
              "    \"differs\": [\n      {\n        \"start\": 0,\n        \"length\": 3\n      },\n"
              "      {\n        \"start\": 5,\n        \"length\": 1\n      }\n    ]\n  }\n]\n");

    // Finding nothing gives status 1 and no output, which keeps it apart from wrong usage (2) and
    // from a script or line that does not exist (3).
    const test::CliResult unrelated = Run("suggest a01.scr 6");
    EXPECT_EQ(unrelated.status, 1);
    EXPECT_EQ(unrelated.out, "");
    // A lower limit lets a weak match through, so the empty answer above comes from the default
    // limit and not from an empty memory.
    EXPECT_EQ(Run("suggest a01.scr 6 --min 10").status, 0);
}

TEST_F(MemoryCommands, SuggestRefusesBadWordsAndMissingLines)
{
    EXPECT_EQ(Run("suggest a01.scr").status, 2);
    // Scores end at 100, so a minimum of 101 is refused as wrong usage instead of being run to
    // find nothing.
    EXPECT_EQ(Run("suggest a01.scr 2 --min 101").status, 2);
    const test::CliResult missing = Run("suggest a01.scr 99");
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "orvane-cli: a01.scr: has no line 99\n");
    EXPECT_EQ(Run("suggest b01.scr 1").status, 3);
}

TEST_F(MemoryCommands, AMemoryFileAddedIsCopiedListedSuggestedAndRemoved)
{
    WriteTeamMemory("team.tmx");
    // Asked before the file is added, so that the match at 100 further down can only come from the
    // memory file.
    EXPECT_EQ(Run("suggest a01.scr 7").status, 1);
    const test::CliResult added = Run("tm add " + Path("team.tmx"));
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "team.tmx: 1 unit added to the translation memory\n");
    std::filesystem::remove(dir_ / "team.tmx");  // the folder keeps its own copy
    EXPECT_EQ(Run("tm list").out, "team.tmx\t1 unit\n");
    // A suggestion from a memory file is labelled with the file name, where one from the game has
    // script and line.
    EXPECT_EQ(Run("suggest a01.scr 7").out, "100  team.tmx  Спасибо!\n     ありがとう。\n");

    EXPECT_EQ(Run("tm remove team.tmx").status, 0);
    EXPECT_EQ(Run("tm list").out, "");
    // Removing what is no longer there is told with status 1, like a search without a result.
    const test::CliResult again = Run("tm remove team.tmx");
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "orvane-cli: team.tmx: no such file in the translation memory\n");
    EXPECT_EQ(Run("tm frobnicate").status, 2);
}

TEST_F(MemoryCommands, WithoutAKeptOriginalOnlyTheMemoryFilesAnswerForJapaneseRuns)
{
    WriteTeamMemory("team.tmx");
    ASSERT_EQ(Run("tm add " + Path("team.tmx")).status, 0);
    std::filesystem::remove_all(dir_ / ".orvane/original");
    EXPECT_EQ(Run("suggest a01.scr 7").out, "100  team.tmx  Спасибо!\n     ありがとう。\n");
    EXPECT_EQ(Run("suggest a01.scr 2").status, 1);  // line 1's pair has no Japanese to pair
}

TEST_F(MemoryCommands, AMemoryFileInAnotherLanguageIsRefusedWithItsLineAndNotCopied)
{
    WriteTeamMemory("french.tmx", "fr");
    const test::CliResult refused = Run("tm add " + Path("french.tmx"));
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.err, "orvane-cli: french.tmx:4: a segment in \"fr\"; Orvane reads ja or ja-JP to ru or ru-RU\n");
    // A refused file must leave no copy behind, or later suggestions would read it.
    EXPECT_FALSE(std::filesystem::exists(dir_ / ".orvane/tm/french.tmx"));
}

TEST_F(MemoryCommands, TmExportWritesTheGamesPairsForTranslateToolkit)
{
    const test::CliResult exported = Run("tm export " + Path("game.tmx"));
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "4 pairs exported to " + (dir_ / "game.tmx").string() + "\n");
    // Lets an independent TMX reader print the pairs. Its stderr is joined to the output so that
    // the message about a missing Python module can be recognised below.
    FILE* pipe =
        ::popen(("/usr/bin/python3 " + Quoted(ORVANE_TMX_PAIRS) + " " + Path("game.tmx") + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
    // Skips only when the script failed and the reason is a missing module. Any other failure goes
    // on to the comparison and fails there with the script's own output.
    if (::pclose(pipe) != 0 && out.find("No module named") != std::string::npos) GTEST_SKIP() << "no translate-toolkit";
    EXPECT_EQ(out, R"([["雨が降っている。", "Идёт дождь."], ["翔太は学校に行った。", "Сёта пошёл в школу."], )"
                   R"(["翔太と話した。", "Я говорил с Шоутой."], ["翔太と会った。", "Я встретил Сёту."]])");
}

TEST_F(MemoryCommands, TmExportAndAddRefuseWhatCouldOverwriteAnotherFile)
{
    // Read before the export, so the comparison afterwards shows that the refusal came before
    // anything was written.
    const std::string script = dir_.ReadText("a01.scr");
    const test::CliResult overScript = Run("tm export a01.scr");
    EXPECT_EQ(overScript.status, 3);
    EXPECT_EQ(overScript.err, "orvane-cli: a01.scr: is not a TMX file name (NAME.tmx)\n");
    EXPECT_EQ(dir_.ReadText("a01.scr"), script);

    WriteTeamMemory("team.tmx");
    std::filesystem::create_directory(dir_ / "elsewhere");
    // The link can be made because no tm add has run in this test: the constructor creates .orvane
    // but not .orvane/tm. The add must then refuse to write through the link into the other
    // folder.
    std::filesystem::create_directory_symlink(dir_ / "elsewhere", dir_ / ".orvane/tm");
    EXPECT_EQ(Run("tm add " + Path("team.tmx")).status, 3);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere/team.tmx"));
}

TEST_F(MemoryCommands, GlossaryLinesAreAddedListedRemovedAndImported)
{
    EXPECT_EQ(Run("glossary add 翔太 Сёта --note hero").out, "翔太 = Сёта added to glossary.csv\n");
    // Adding the same term and translation again replaces the note and does not add a second line,
    // as the file's contents below show.
    EXPECT_EQ(Run("glossary add 翔太 Сёта --note 'the hero'").out, "翔太 = Сёта updated in glossary.csv\n");
    // The comma in this translation forces quotes in the CSV file. They belong to the file format,
    // so glossary list prints the text without them.
    EXPECT_EQ(Run("glossary add 駅前 'у станции, на площади'").status, 0);
    EXPECT_EQ(dir_.ReadText("glossary.csv"),
              "term,translation,note\r\n翔太,Сёта,the hero\r\n駅前,\"у станции, на площади\",\r\n");
    EXPECT_EQ(Run("glossary list").out, "翔太\tСёта\tthe hero\n駅前\tу станции, на площади\n");
    EXPECT_EQ(Run("glossary remove 駅前").out, "駅前: 1 line removed from glossary.csv\n");
    EXPECT_EQ(Run("glossary remove 駅前").status, 1);
    dir_.Write("terms.tbx", std::string("<martif><text><body><termEntry>"
                                        "<langSet xml:lang=\"ja\"><tig><term>千尋</term></tig></langSet>"
                                        "<langSet xml:lang=\"ru\"><tig><term>Тихиро</term></tig></langSet>"
                                        "</termEntry></body></text></martif>"));
    EXPECT_EQ(Run("glossary import " + Path("terms.tbx")).out, "1 term added to glossary.csv\n");
    // A second import of the same file adds nothing, because the term and its translation are
    // already there.
    EXPECT_EQ(Run("glossary import " + Path("terms.tbx")).out, "0 terms added to glossary.csv\n");
    EXPECT_EQ(Run("glossary list").out, "翔太\tСёта\tthe hero\n千尋\tТихиро\n");
    EXPECT_EQ(Run("glossary list --note x").status, 2);
}

TEST_F(MemoryCommands, QaFindsAPlantedGlossaryMissButNotAnInflectedUse)
{
    // Without a glossary the check has nothing to compare and passes, so the failure below is due
    // to the added term.
    EXPECT_EQ(Run("qa --only glossary").status, 0);
    ASSERT_EQ(Run("glossary add 翔太 Сёта").status, 0);
    const test::CliResult qa = Run("qa --only glossary");
    EXPECT_EQ(qa.status, 1);
    // Ten characters take in the blank after the 8, so a line number such as 80 would not pass.
    EXPECT_EQ(qa.out.substr(0, 10), "a01.scr:8 ");
    EXPECT_NE(qa.out.find("glossary: 翔太 is Сёта in the glossary\n"), std::string::npos) << qa.out;
    EXPECT_EQ(std::count(qa.out.begin(), qa.out.end(), '\n'), 1) << qa.out;
}

}  // namespace
}  // namespace orvane
