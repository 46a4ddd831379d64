/*
 * Checks when scripts are put aside as the original game and what is stored. Extracting an archive
 * or unpacking loose files keeps the decoded scripts if none are kept yet and none holds Russian
 * text, while setting the original by hand replaces the earlier set. The capture tests fill a game
 * folder, run one command, then read back the kept scripts and a source file of two lines, origin
 * and time. The last two tests call the Russian text check and the summary directly.
 */
#include "shell/OriginalCapture.h"

#include "pack/Archive.h"
#include "pack/Coder.h"
#include "shell/OriginalGame.h"
#include "shell/Packing.h"

#include "GameDir.h"
#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

using Calls = std::vector<std::string>;

// One text run each: opcode 0x00, the text, the terminator 0xFF.
Bytes OneRun(const std::string& hexText)
{
    return Hex("00 " + hexText + " ff");
}

// ［筧］：こんにちは — the kanji's lead byte 0xE2 is a letter in Windows-1251.
const Bytes kJapanese = OneRun("81 6d e2 a8 81 6e 81 46 82 b1 82 f1 82 c9 82 bf 82 cd");
// ［店員］：いらっしゃいませ
const Bytes kJapaneseToo = OneRun("81 6d 93 58 88 f5 81 6e 81 46 82 a2 82 e7 82 c1 82 b5 82 e1 82 a2 82 dc 82 b9");
// [ Харуто] : Привет
const Bytes kRussian = OneRun("5b 20 d5 e0 f0 f3 f2 ee 5d 20 3a 20 cf f0 e8 e2 e5 f2");

// Joining two scripts of one run gives a script of two runs, since each part brings its own opcode
// and terminator.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Entries are numbered from 1, hence k + 1 for the first script. Finish is called on an rvalue, so
// the writer is given up there and must not be used afterwards.
Bytes ArchiveOf(const std::vector<std::pair<std::string, Bytes>>& scripts)
{
    ArchiveWriter writer(ArchiveTable{});
    for (std::size_t k = 0; k < scripts.size(); ++k) {
        writer.AddEntry(k + 1, scripts[k].first, Pack(scripts[k].second, PackMode::Small));
    }
    return std::move(writer).Finish();
}

struct OriginalCaptureTest : ::testing::Test {
    GameDir game;

    Bytes Kept(const std::string& name) const { return game.dir.Read(".orvane/original/scripts/" + name); }
    bool AnyKept() const { return game.dir.Exists(".orvane/original/source"); }
    std::string KeptSource() const { return game.dir.ReadText(".orvane/original/source"); }
};

TEST_F(OriginalCaptureTest, ExtractKeepsTheArchivesScriptsDecodedWhenNoOriginalIsKept)
{
    game.dir.Write("message.arc", ArchiveOf({{"a01.mes", kJapanese}, {"a02.mes", kJapaneseToo}}));
    ExtractArchive(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, Calls{"message: Done!"});
    EXPECT_EQ(Kept("a01.scr"), kJapanese);
    EXPECT_EQ(Kept("a02.scr"), kJapaneseToo);
    const std::string source = KeptSource();
    const std::string from = (game.dir.path() / "message.arc").lexically_normal().string();
    ASSERT_EQ(source.substr(0, from.size() + 1), from + "\n");
    // The time differs from run to run, so just its shape is checked: 20 characters and a line
    // break make 21, and a dash follows the four digits of the year.
    EXPECT_EQ(source.size(), from.size() + 1 + 21) << source;  // "2026-12-22T07:43:00Z\n"
    EXPECT_EQ(source.substr(from.size() + 1 + 4, 1), "-");
    EXPECT_EQ(source.back(), '\n');

    const std::optional<OriginalGame> original = OriginalGame::Open(game.state.workDir);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->scriptNames(), (std::vector<std::string>{"a01.scr", "a02.scr"}));
}

TEST_F(OriginalCaptureTest, ExtractLeavesAnOriginalAlreadyKeptAsItIs)
{
    // The kept script and the one in the archive share a name but differ in content, so an
    // overwrite would show in the bytes as well as in the source line.
    KeepOriginal(game.state.workDir, "/elsewhere/message.arc", {{"a01.scr", kJapaneseToo}}, "2026-01-01T00:00:00Z");
    game.dir.Write("message.arc", ArchiveOf({{"a01.mes", kJapanese}}));
    ExtractArchive(game.state, game.shell);
    EXPECT_EQ(Kept("a01.scr"), kJapaneseToo);
    EXPECT_EQ(KeptSource(), "/elsewhere/message.arc\n2026-01-01T00:00:00Z\n");
}

TEST_F(OriginalCaptureTest, UnpackAllKeepsTheDecodedMesFilesWhenNoOriginalIsKept)
{
    game.dir.Write("a01.mes", Pack(kJapanese, PackMode::Fast));
    game.dir.Write("b01.mes", Pack(kJapaneseToo, PackMode::Small));
    UnpackAllMesFiles(game.state, game.shell);
    EXPECT_EQ(Kept("a01.scr"), kJapanese);
    EXPECT_EQ(Kept("b01.scr"), kJapaneseToo);
    // Loose files have no archive to name, so the first line holds the game folder itself.
    EXPECT_EQ(KeptSource().substr(0, KeptSource().find('\n')), game.dir.path().lexically_normal().string());
}

// One Russian script among two is enough to keep nothing, the Japanese one included. The
// extraction still runs to its end after the notice.
TEST_F(OriginalCaptureTest, AGameAlreadyInRussianIsNotKeptAndTheUserIsToldSo)
{
    game.dir.Write("message.arc", ArchiveOf({{"a01.mes", kJapanese}, {"a02.mes", kRussian}}));
    ExtractArchive(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, (Calls{std::string("message: ") + kTranslatedNotKept, "message: Done!"}));
    EXPECT_FALSE(AnyKept());
    EXPECT_FALSE(OriginalGame::Open(game.state.workDir));
}

TEST_F(OriginalCaptureTest, SettingTheOriginalReplacesTheKeptOneAndDropsScriptsItLacks)
{
    // z99.scr is in the old set but not in jp. If the new set were merged into the old one, it
    // would survive beside the new a01.scr.
    KeepOriginal(game.state.workDir, "old", {{"a01.scr", kJapanese}, {"z99.scr", kJapanese}}, "2026-01-01T00:00:00Z");
    std::filesystem::create_directory(game.dir.path() / "jp");
    game.dir.Write("jp/a01.scr", kJapaneseToo);
    SetOriginalGame(game.state, game.shell, "jp");
    EXPECT_EQ(game.shell.calls, Calls{"message: Kept 1 scripts (1 runs) from jp as the original game."});
    EXPECT_EQ(Kept("a01.scr"), kJapaneseToo);
    EXPECT_FALSE(game.dir.Exists(".orvane/original/scripts/z99.scr"));
    EXPECT_EQ(OriginalGame::Open(game.state.workDir)->scriptNames(), std::vector<std::string>{"a01.scr"});
}

TEST_F(OriginalCaptureTest, SettingAnEmptyFolderIsRefusedAndKeepsTheOriginal)
{
    KeepOriginal(game.state.workDir, "old", {{"a01.scr", kJapanese}}, "2026-01-01T00:00:00Z");
    std::filesystem::create_directory(game.dir.path() / "empty");
    SetOriginalGame(game.state, game.shell, "empty");
    EXPECT_EQ(game.shell.calls, Calls{"message: empty holds no compiled scripts; the original game stays as it was."});
    EXPECT_EQ(Kept("a01.scr"), kJapanese);
}

TEST(HoldsRussianText, TellsRussianRunsFromJapaneseOnes)
{
    struct Case {
        const char* what;
        Bytes script;
        bool russian;
    };
    // Bytes such as 0xE2 are letters in Windows-1251 and lead bytes in code page 932, so letters
    // alone cannot decide. The six bytes cf f0 e8 e2 e5 f2 count as Russian in kRussian, where
    // blanks and signs stand by them, but not on their own. Two letters are too few even with "! "
    // behind them.
    const std::vector<Case> cases = {
        {"kana and a kanji with a letter lead byte", kJapanese, false},
        {"kana and kanji", kJapaneseToo, false},
        {"Windows-1251 letters, blanks and signs", kRussian, true},
        {"Fit's layout: a full-width blank and a code page 932 я", OneRun("cf f0 e8 e2 e5 f2 81 40 84 91 ec e8 21 20"),
         true},
        {"kanji of letter lead bytes only, without kana", OneRun("e2 a8 e2 c0 e3 e4"), false},
        {"Russian without a blank or sign of Windows-1251", OneRun("cf f0 e8 e2 e5 f2"), false},
        {"a single letter pair", OneRun("e4 e0 21 20"), false},
        {"ASCII only", OneRun("48 69 21 20"), false},
        {"an empty script", Bytes{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsRussianText({{"x.scr", c.script}}), c.russian) << c.what;
    }
}

TEST(DescribeOriginal, SaysWhatIsKeptOrThatNoneIs)
{
    GameDir game;
    EXPECT_EQ(DescribeOriginal(game.state.workDir), "No original game kept.\n");
    // The second script is two runs joined and the first is one, which gives the 3 runs in the
    // summary.
    KeepOriginal(game.state.workDir, "/games/message.arc",
                 {{"a.scr", kJapanese}, {"b.scr", Concat(kJapanese, kJapaneseToo)}}, "2026-12-22T07:43:00Z");
    EXPECT_EQ(DescribeOriginal(game.state.workDir),
              "source:  /games/message.arc\n"
              "taken:   2026-12-22T07:43:00Z\n"
              "scripts: 2\n"
              "runs:    3\n");
}

}  // namespace
}  // namespace orvane::test
