/*
 * Unpacks message.arc into a working directory and checks what is left there, what the shell was
 * told and which table the state holds. Archives are built in memory, damaged where a case needs
 * it, and written to a GameDir before ExtractArchive runs on its state and shell. Success shows as
 * one "Done!" message. A refused archive shows as one error naming the archive and, where a slot
 * is at fault, that slot, with message.arc still the only file in the directory.
 */
#include "shell/Packing.h"

#include "pack/Archive.h"

#include "GameDir.h"
#include "TestData.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

// One archive entry before packing. Its position in the list, counted from 1, becomes its slot
// number.
struct Slot {
    std::string name;
    Bytes bytes;
};

// The start table supplies the bytes that the writer does not fill from the slots. Finish is
// called on an rvalue, so the writer is used up by it.
Bytes BuildArchive(const std::vector<Slot>& slots, const ArchiveTable& start = {})
{
    ArchiveWriter writer(start);
    for (std::size_t k = 0; k < slots.size(); ++k) writer.AddEntry(k + 1, slots[k].name, slots[k].bytes);
    return std::move(writer).Finish();
}

// Sets slot k's raw fields in an archive file.
void SetSlot(Bytes& archive, std::size_t k, const std::string& name, std::uint32_t offset, std::uint32_t size)
{
    // The table is 4 bytes followed by 24-byte slots: 16 for the name, 4 for the offset, 4 for the
    // size. Slots count from 1, so slot 2 starts at byte 28 with its offset at 44 and its size at
    // 48. With 221 slots that makes the 5308 bytes expected below.
    std::uint8_t* slot = archive.data() + 4 + 24 * (k - 1);
    // Clears the old name first, so that a shorter one leaves no tail behind. A name over 16 bytes
    // would run into the offset.
    std::fill(slot, slot + 16, std::uint8_t{0});
    std::copy(name.begin(), name.end(), slot);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: offset 5312 is 0x14c0 and is stored as c0 14 00 00.
        slot[16 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        slot[20 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
}

// The second name is exactly 16 characters and fills its field with no zero after it. The third
// entry is empty and must still become a file. Together they hold 4 bytes, so the archive is 5312
// bytes long.
const std::vector<Slot> kThree = {{"a.mes", {1, 2, 3}}, {"abcdefghijkl.mes", {4}}, {"c.mes", {}}};

TEST(Extract, WritesEveryNamedEntryAndLoadsTheTable)
{
    GameDir game;
    ArchiveTable start{};
    // Bytes 2 and 3 lie before the first slot. Giving them values shows that extraction loads them
    // along with the slots.
    start[2] = 0x12;
    start[3] = 0x34;
    const Bytes archive = BuildArchive(kThree, start);
    EXPECT_EQ(archive.size(), 5308u + 4u);
    game.dir.Write("message.arc", archive);
    ExtractArchive(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, std::vector<std::string>{"message: Done!"});
    for (const Slot& slot : kThree) EXPECT_EQ(game.dir.Read(slot.name), slot.bytes) << slot.name;
    EXPECT_EQ(game.Files(), (std::vector<std::string>{"a.mes", "abcdefghijkl.mes", "c.mes", "message.arc"}));
    EXPECT_TRUE(std::equal(archive.begin(), archive.begin() + 5308, game.state.archiveTable.begin()));
}

TEST(Extract, ThenGenerateGivesBackTheSameArchive)
{
    GameDir game;
    // 221 scripts fill every slot of the table, the largest archive it can describe.
    game.WriteScripts(221);
    PackAllSmall(game.state, game.shell);
    Bytes archive = game.dir.Read("message.arc");
    archive[2] = 0x5a;  // the two bytes no one interprets travel with the table
    // The packed files have to go, so that the second packing can only use what the extraction
    // writes.
    for (const std::string& mes : game.FilesEndingIn(".mes")) std::filesystem::remove(game.dir / mes);
    game.dir.Write("message.arc", archive);

    GameDir fresh;  // a new run of the tool in the same directory
    fresh.state.workDir = game.dir.path();
    ExtractArchive(fresh.state, fresh.shell);
    // Removed before generating, so that the comparison cannot succeed on the archive that was
    // just read.
    std::filesystem::remove(game.dir / "message.arc");
    GenerateArchive(fresh.state, fresh.shell);
    EXPECT_EQ(game.dir.Read("message.arc"), archive);
}

// A slot's name comes from the archive: one that is not a bare ".mes" name
// could overwrite the change log, a script or the archive itself. The whole
// table is checked first, so the slot before the hostile one is not written
// either.
TEST(Extract, RefusesHostileNamesAndWritesNothing)
{
    // Path parts, directory names, other extensions, an extension with nothing before it and one
    // that merely starts with .mes are all refused.
    for (const std::string name : {"../x.mes", "/tmp/x.mes", "sub/x.mes", "a\\b.mes", ".", "..", "message.arc",
                                   "update.log", "a01.scr", "a01.htm", "rv.ini", ".mes", "x.mesx"}) {
        GameDir game;
        std::vector<Slot> slots = kThree;
        // Index 1 is slot 2 in the message, so a valid slot stands before the bad one.
        slots[1].name = name;
        game.dir.Write("message.arc", BuildArchive(slots));
        ExtractArchive(game.state, game.shell);
        EXPECT_EQ(game.shell.calls,
                  std::vector<std::string>{"error: " + (game.dir / "message.arc").string() + ": slot 2 (\"" + name +
                                           "\") does not name a \".mes\" file of the working directory"});
        EXPECT_EQ(game.Files(), (std::vector<std::string>{"message.arc"})) << name;
        EXPECT_EQ(game.dir.Read("message.arc").size(), 5312u);
    }
}

TEST(Extract, TakesMesNamesInAnyCaseButNoNameTwice)
{
    GameDir upper;
    upper.dir.Write("message.arc", BuildArchive({{"A.MES", {1}}, {"b.Mes", {2}}}));
    ExtractArchive(upper.state, upper.shell);
    EXPECT_EQ(upper.shell.calls, std::vector<std::string>{"message: Done!"});
    EXPECT_EQ(upper.Files(), (std::vector<std::string>{"A.MES", "b.Mes", "message.arc"}));

    // Case is ignored in the comparison, so A.mes clashes with a.mes. The later slot is the one
    // reported, and the two good slots before it are not written.
    for (const std::string twice : {"a.mes", "A.mes"}) {
        GameDir game;
        game.dir.Write("message.arc", BuildArchive({{"a.mes", {1}}, {"b.mes", {2}}, {twice, {3}}}));
        ExtractArchive(game.state, game.shell);
        EXPECT_EQ(game.shell.calls,
                  std::vector<std::string>{"error: " + (game.dir / "message.arc").string() + ": slot 3 (\"" + twice +
                                           "\") names a file an earlier slot names too"});
        EXPECT_EQ(game.Files(), (std::vector<std::string>{"message.arc"})) << twice;
    }
}

TEST(Extract, RefusesArchivesShorterThanTheirTableOrTheirEntries)
{
    const std::string tooShort = "bytes long, shorter than its 5308-byte table";
    // 5307 is the longest size that still fails, one byte short of the table.
    for (const std::size_t size : {0u, 1u, 100u, 5307u}) {
        GameDir game;
        // The archives are all zeros, so this mark would be lost if a refused table were loaded.
        game.state.archiveTable[2] = 0x77;
        game.dir.Write("message.arc", Bytes(size, 0));
        ExtractArchive(game.state, game.shell);
        EXPECT_EQ(game.shell.calls,
                  std::vector<std::string>{"error: " + (game.dir / "message.arc").string() + ": the archive is " +
                                           std::to_string(size) + " " + tooShort});
        EXPECT_EQ(game.state.archiveTable[2], 0x77);  // the table is kept
    }
    struct Case {
        std::uint32_t offset;
        std::uint32_t size;
        const char* reason;
    };
    // The first two cases pass the end by a single byte. In the third, offset plus size wraps to 1
    // in 32 bits, so the check must not rely on a 32-bit sum. The last breaks both limits, since
    // 5308 + 300005 is far past 5312, and shows that the buffer limit is reported first.
    const Case cases[] = {
        {5312, 1, "lies past the end of the archive (1 bytes at offset 5312, the archive is 5312 bytes long)"},
        {5311, 2, "lies past the end of the archive (2 bytes at offset 5311, the archive is 5312 bytes long)"},
        {0xffffffff, 2,
         "lies past the end of the archive (2 bytes at offset 4294967295, the archive is 5312 bytes long)"},
        {5308, 300005, "is 300005 bytes long; at most 300004 bytes fit the buffer"},
    };
    for (const Case& c : cases) {
        GameDir game;
        Bytes archive = BuildArchive(kThree);
        SetSlot(archive, 2, "b.mes", c.offset, c.size);
        game.dir.Write("message.arc", archive);
        ExtractArchive(game.state, game.shell);
        EXPECT_EQ(game.shell.calls, std::vector<std::string>{"error: " + (game.dir / "message.arc").string() +
                                                             ": slot 2 (\"b.mes\") " + c.reason});
        EXPECT_EQ(game.Files(), (std::vector<std::string>{"message.arc"}));  // not even slot 1
    }
}

TEST(Extract, ReportsAMissingArchiveAndReadsTheSelectedScriptBack)
{
    GameDir game;
    game.WriteScripts(1);
    game.Select("s000.scr");
    // Emptied so that the script can only be back because extraction read it again, even though
    // the archive was missing.
    game.state.script.clear();
    ExtractArchive(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, std::vector<std::string>{"error: " + (game.dir / "message.arc").string() +
                                                         ": No such file or directory"});
    EXPECT_EQ(game.state.script, game.dir.Read("s000.scr"));
    // A good archive: the buffer again holds the selected script afterwards.
    game.dir.Write("message.arc", BuildArchive(kThree));
    ExtractArchive(game.state, game.shell);
    EXPECT_EQ(game.state.script, game.dir.Read("s000.scr"));
}

}  // namespace
}  // namespace orvane::test
