#include "shell/ArchiveOnlyFolder.h"

#include "pack/Archive.h"
#include "pack/Coder.h"
#include "shell/OriginalCapture.h"

#include "GameDir.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

// "message.arc" holding the packed scripts s000 and s001, as a game is installed.
Bytes InstalledArchive()
{
    ArchiveWriter writer(ArchiveTable{});
    for (unsigned k = 0; k < 2; ++k) {
        writer.AddEntry(k + 1, "s00" + std::to_string(k) + ".mes", Pack(GameDir::Script(k), PackMode::Small));
    }
    // Finish is called on an rvalue, so the writer is given up here and takes no further entries.
    return std::move(writer).Finish();
}

TEST(ArchiveOnlyFolder, IsAFolderWithTheArchiveAndNoScript)
{
    GameDir game;
    EXPECT_FALSE(HoldsArchiveWithoutScripts(game.dir.path()));  // nothing at all
    game.dir.Write("message.arc", InstalledArchive());
    // A packed ".mes" file does not count as a script; only the ".scr" written below turns the
    // answer to false.
    game.dir.Write("s000.mes", Bytes{0, 0});
    EXPECT_TRUE(HoldsArchiveWithoutScripts(game.dir.path()));
    game.dir.Write("s000.scr", GameDir::Script(0));
    EXPECT_FALSE(HoldsArchiveWithoutScripts(game.dir.path()));

    GameDir folderNamedLikeTheArchive;
    // A directory with the archive's name must not pass for the archive.
    std::filesystem::create_directory(folderNamedLikeTheArchive.dir / "message.arc");
    EXPECT_FALSE(HoldsArchiveWithoutScripts(folderNamedLikeTheArchive.dir.path()));
}

TEST(ArchiveOnlyFolder, ExtractAndUnpackAllGivesTheScriptsTheArchiveWasMadeOf)
{
    GameDir game;
    game.dir.Write("message.arc", InstalledArchive());
    ExtractAndUnpackAll(game.state, game.shell);
    EXPECT_EQ(game.dir.Read("s000.scr"), GameDir::Script(0));
    EXPECT_EQ(game.dir.Read("s001.scr"), GameDir::Script(1));
    // The one command also writes the pages, not just the scripts.
    EXPECT_TRUE(game.dir.Exists("s001.htm"));
    EXPECT_FALSE(HoldsArchiveWithoutScripts(game.dir.path()));
}

// Both steps, as one, say each thing once: the unpack's progress window ends
// it with "Done!" and OK, and a translated archive is said to be kept as no
// original once, though both steps find it so.
TEST(ArchiveOnlyFolder, ExtractAndUnpackAllSaysEachThingOnce)
{
    GameDir game;
    // One run: "Привет мир!!" in Windows-1251.
    const Bytes russian{0x00, 0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, 0x20, 0xEC, 0xE8, 0xF0, 0x21, 0x21, 0xFF};
    ArchiveWriter writer(ArchiveTable{});
    writer.AddEntry(1, "s000.mes", Pack(russian, PackMode::Small));
    game.dir.Write("message.arc", std::move(writer).Finish());
    ExtractAndUnpackAll(game.state, game.shell);
    ASSERT_EQ(game.dir.Read("s000.scr"), russian);
    EXPECT_EQ(game.shell.Only({"message", "error"}),
              std::vector<std::string>{std::string("message: ") + kTranslatedNotKept});
    const std::vector<std::string> progress = game.shell.Only({"status", "progress"});
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "progress: ok");
}

TEST(ArchiveOnlyFolder, AnArchiveThatCannotBeExtractedWritesNothing)
{
    GameDir game;
    game.dir.Write("message.arc", Bytes(100, 0));
    ExtractAndUnpackAll(game.state, game.shell);
    EXPECT_EQ(game.FilesEndingIn(".scr"), std::vector<std::string>{});
    // Must be an ASSERT, since front() on an empty list is undefined.
    ASSERT_FALSE(game.shell.calls.empty());
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(game.shell.calls.front().rfind("error: ", 0), 0u) << game.shell.calls.front();
}

}  // namespace
}  // namespace orvane::test
