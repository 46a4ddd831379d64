// What orvane-cli refuses to write or read so that the game folder stays the
// game: export over a file of the game or the tool, names that reach outside
// the folder or hold control characters, and readers while a writer holds
// the folder.
#include "CliRunner.h"
#include "TempDir.h"

#include "base/FileIo.h"
#include "journal/FolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::CliResult;
using test::Quoted;

// ［ハルト］：こんにちは, then はい.
const Bytes kScript = {0x00, 0x81, 0x6D, 0x83, 0x6E, 0x83, 0x8B, 0x83, 0x67, 0x81, 0x6E, 0x81, 0x46, 0x82, 0xB1,
                       0x82, 0xF1, 0x82, 0xC9, 0x82, 0xBF, 0x82, 0xCD, 0xFF, 0x00, 0x82, 0xCD, 0x82, 0xA2, 0xFF};

// Every file under `dir` with its bytes, but the lock file, which taking the
// lock creates.
std::map<std::string, Bytes> Tree(const fs::path& dir)
{
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().filename() == "lock") continue;
        files[fs::relative(entry.path(), dir).string()] = ReadWholeFile(entry.path());
    }
    return files;
}

// "outside/work": one script with its original kept, its page, a change
// log, an archive and settings, so that every kind of file is there.
class FolderSafety : public ::testing::Test {
protected:
    FolderSafety()
    {
        fs::create_directories(work / ".orvane/original/scripts");
        WriteWholeFile(work / "t01.scr", kScript);
        WriteWholeFile(work / ".orvane/original/scripts/t01.scr", kScript);
        WriteWholeFile(work / ".orvane/original/source", AsBytes("message.arc\n2026-12-22T07:43:00Z\n"));
        for (const char* name : {"t01.htm", "t01.mes", "message.arc", "update.log", "rv.ini"}) {
            WriteWholeFile(work / name, AsBytes(std::string("the game's ") + name));
        }
    }

    CliResult Run(const std::string& arguments) const
    {
        return test::RunCli("-C " + Quoted(work.string()) + " " + arguments);
    }

    test::TempDir outside;
    fs::path work = outside / "work";
};

TEST_F(FolderSafety, ExportNeverWritesOverAFileOfTheGameOrTheTool)
{
    const auto before = Tree(outside.path());
    for (const std::string& target :
         std::vector<std::string>{"t01.scr", "t01.mes", "t01.htm", "message.arc", "update.log", "UPDATE.LOG", "rv.ini",
                                  ".orvane/original/source", ".orvane/lock", ".orvane/new.po", "../work/t01.scr",
                                  (work / "message.arc").string()}) {
        const CliResult run = Run("export --po --out " + Quoted(target));
        EXPECT_EQ(run.status, 3) << target;
        EXPECT_NE(run.err.find("is a file the game or the tool uses; an export does not overwrite it"),
                  std::string::npos)
            << target << ": " << run.err;
    }
    const CliResult split = Run("export --csv --split .orvane/tr");
    EXPECT_EQ(split.status, 3) << split.err;
    EXPECT_EQ(Tree(outside.path()), before);

    const CliResult written = Run("export --po --out t.po");
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(ReadWholeFile(work / "t.po").size(), 0u);
    const CliResult beside = Run("export --po --out ../t01.scr");
    EXPECT_EQ(beside.status, 0) << "outside the game folder a name is the user's own: " << beside.err;
}

TEST_F(FolderSafety, ExportWaitsForNoWriterAndWritesNothingWhileOneHoldsTheFolder)
{
    const auto before = Tree(outside.path());
    {
        const FolderLock held = FolderLock::Lock(work);
        const CliResult run = Run("export --po --out t.po");
        EXPECT_EQ(run.status, 4) << run.err;
        EXPECT_NE(run.err.find("another Orvane (pid"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Tree(outside.path()), before);
    EXPECT_EQ(Run("export --po --out t.po").status, 0);
}

TEST_F(FolderSafety, NamesOutsideTheFolderOrWithControlCharactersAreRefusedEverywhere)
{
    WriteWholeFile(outside / "victim.mes", AsBytes("not for this game"));
    const auto before = Tree(outside.path());
    for (const std::string& command :
         std::vector<std::string>{"unpack ../victim.mes", "unpack " + Quoted((outside / "victim.mes").string()),
                                  "unpack " + Quoted("a\nb.mes"), "replace " + Quoted("a\nb.scr") + " 1 --text X",
                                  "list " + Quoted("t\x01.scr"), "pack --fast --mes " + Quoted("a\x7F.scr")}) {
        const CliResult run = Run(command);
        EXPECT_EQ(run.status, 2) << command << ": " << run.err;
        EXPECT_NE(run.err.find("is not a file name of the working directory"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Tree(outside.path()), before);
}

// Slot 1 of an archive named "a<LF>b.mes": extracted, it would make a script
// whose change-log records split in two.
TEST_F(FolderSafety, AnArchiveSlotNameWithAControlCharacterIsRefusedNamingTheSlot)
{
    Bytes archive(5308, 0);
    archive[0] = 221;
    const std::string name = "a\nb.mes";
    std::copy(name.begin(), name.end(), archive.begin() + 4);
    archive[4 + 16] = 0xBC;  // offset 5308
    archive[4 + 17] = 0x14;
    archive[4 + 20] = 2;  // 2 bytes
    archive.push_back(0x00);
    archive.push_back(0x00);
    WriteWholeFile(work / "message.arc", archive);
    const auto before = Tree(outside.path());
    const CliResult run = Run("extract");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("slot 1 names a file with a control character"), std::string::npos) << run.err;
    EXPECT_EQ(Tree(outside.path()), before);
}

// A change log written elsewhere with a lone LF in a name: the record is
// refused, and the records after it keep their places.
TEST_F(FolderSafety, AChangeLogRecordWithAnLfInItsNameIsRefusedAndTheNextOneStillRead)
{
    WriteWholeFile(work / "in.log", AsBytes("a\nb.scr\r\n\x82\xA0\r\n1\r\n1\r\nt01.scr\r\n\x82\xA0\r\n2\r\n1\r\n"));
    const CliResult run = Run("replay in.log --yes");
    EXPECT_NE((run.out + run.err).find("which is not a file name of the working directory"), std::string::npos)
        << run.out << run.err;
    const Bytes script = ReadWholeFile(work / "t01.scr");
    ASSERT_GE(script.size(), 4u);
    EXPECT_EQ(Bytes(script.end() - 4, script.end()), (Bytes{0x00, 0x82, 0xA0, 0xFF}))
        << "the second record changed phrase 2";
}

}  // namespace
}  // namespace orvane
