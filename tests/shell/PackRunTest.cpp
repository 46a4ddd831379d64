/*
 * Runs the packing commands on generated game folders and checks the archive, the .mes files, the
 * table kept in the state and the exact list of shell calls. Small helpers read the archive's
 * slots straight from its bytes, so the layout is tested apart from the code that writes it. A
 * normal run shows opening lines, one step per file and closing lines; the failure tests check
 * that a refused run leaves the files on disk as they were. The selected script must be back in
 * the buffer after a run.
 */
#include "shell/Packing.h"

#include "base/FileIo.h"
#include "pack/Coder.h"
#include "pack/Decoder.h"

#include "GameDir.h"
#include "TestData.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

// Reads the lowest byte first: bc 14 00 00 gives 0xbc + (0x14 << 8) = 188 + 5120 = 5308.
std::uint32_t Le32(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
}

// Slots count from 1 and follow a 4-byte header. Each takes 24 bytes: 16 for the name, 4 for the
// offset and 4 for the size. SlotAt(1) is 4 and SlotAt(2) is 28; the 221 slots end at 4 + 24 * 221
// = 5308, where the first entry's data begins.
std::size_t SlotAt(std::size_t k)
{
    return 4 + 24 * (k - 1);
}

// A name of exactly 16 bytes has no terminator, so the length is bounded by the field; an
// unbounded search would run on into the offset.
std::string SlotName(const Bytes& archive, std::size_t k)
{
    const auto* name = reinterpret_cast<const char*>(archive.data() + SlotAt(k));
    return std::string(name, ::strnlen(name, 16));
}

Bytes Entry(const Bytes& archive, std::size_t k)
{
    const std::uint32_t offset = Le32(archive, SlotAt(k) + 16);
    return Bytes(archive.begin() + offset, archive.begin() + offset + Le32(archive, SlotAt(k) + 20));
}

// Builds the full call list of a run that succeeds. The flag is true where the number of files
// packed is not 221, as the closing lines then carry the warning.
std::vector<std::string> WithRun(const std::vector<std::string>& steps, bool warning)
{
    std::vector<std::string> calls = kRunOpening;
    for (const std::string& step : steps) calls.push_back("step: Packing " + step);
    for (const std::string& call : RunClosing(warning)) calls.push_back(call);
    return calls;
}

TEST(PackRun, FastDirectOf221ScriptsWritesTheArchiveOnly)
{
    GameDir game;
    const std::vector<std::string> names = game.WriteScripts(221);
    PackAllFastDirect(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, WithRun(names, false));
    EXPECT_TRUE(game.FilesEndingIn(".mes").empty());
    const Bytes archive = game.dir.Read("message.arc");
    // The file count is in the low 16 bits of the header. The two bytes above it come from the
    // table in the state, so they are masked off.
    EXPECT_EQ(Le32(archive, 0) & 0xffff, 221u);
    std::size_t offset = 5308;
    for (std::size_t k = 1; k <= 221; ++k) {
        const std::size_t n = game.dir.Read(names[k - 1]).size();
        EXPECT_EQ(SlotName(archive, k), names[k - 1].substr(0, 5) + "mes");
        EXPECT_EQ(Le32(archive, SlotAt(k) + 16), offset);
        // Fast mode spends 9 bits on each script byte and 10 more at the end, rounded up to whole
        // bytes: adding 7 to the 10 gives the 17. A script of 8 bytes packs to (72 + 17) / 8 = 11.
        EXPECT_EQ(Le32(archive, SlotAt(k) + 20), (9 * n + 17) / 8);
        offset += Le32(archive, SlotAt(k) + 20);
    }
    EXPECT_EQ(archive.size(), offset);
    // The run also stores the new table in the state, where the next build starts from it.
    EXPECT_TRUE(std::equal(game.state.archiveTable.begin(), game.state.archiveTable.end(), archive.begin()));
}

TEST(PackRun, EachArcCommandPacksInItsModeAndWritesWhatItsCaptionSays)
{
    struct Case {
        const char* item;
        void (*run)(AppState&, Shell&);
        bool small;
        bool mesFiles;
    };
    const Case cases[] = {{"All Unpacked (fast direct)", PackAllFastDirect, false, false},
                          {"All Unpacked (fast)", PackAllFast, false, true},
                          {"All Packed (small direct)", PackAllSmallDirect, true, false},
                          {"All Packed (small)", PackAllSmall, true, true}};
    for (const Case& c : cases) {
        GameDir game;
        const std::vector<std::string> names = game.WriteScripts(3);
        c.run(game.state, game.shell);
        EXPECT_EQ(game.shell.calls, WithRun(names, true)) << c.item;
        const Bytes archive = game.dir.Read("message.arc");
        for (std::size_t k = 1; k <= names.size(); ++k) {
            const Bytes script = game.dir.Read(names[k - 1]);
            const Bytes packed = Pack(script, c.small ? PackMode::Small : PackMode::Fast);
            // Comparing with a direct call of Pack shows that the mode alone decides the entry's
            // bytes; whether .mes files are written too must not affect them.
            EXPECT_EQ(Entry(archive, k), packed) << c.item << " " << k;
            const std::string mes = names[k - 1].substr(0, 5) + "mes";
            EXPECT_EQ(game.dir.Exists(mes), c.mesFiles) << c.item;
            if (c.mesFiles) {
                EXPECT_EQ(game.dir.Read(mes), packed);
            }
        }
    }
}

// Generate takes the .mes files as they are, without packing them again. The archive comes out
// equal byte for byte only if the files are taken in the same order and the table left by the
// first build adds nothing different.
TEST(PackRun, GenerateAfterAllPackedSmallBuildsTheSameArchive)
{
    GameDir game;
    game.WriteScripts(221);
    PackAllSmall(game.state, game.shell);
    const Bytes built = game.dir.Read("message.arc");
    game.shell.calls.clear();
    GenerateArchive(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, WithRun(game.FilesEndingIn(".mes"), false));
    EXPECT_EQ(game.dir.Read("message.arc"), built);
}

TEST(PackRun, FewerThan221FilesLeaveTheOtherSlotsAsTheTableHeldThem)
{
    GameDir game;
    game.WriteScripts(2);
    PackAllSmallDirect(game.state, game.shell);
    const Bytes archive = game.dir.Read("message.arc");
    EXPECT_TRUE(std::all_of(archive.begin() + 2, archive.begin() + 4, [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(
        std::all_of(archive.begin() + SlotAt(3), archive.begin() + 5308, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(game.shell.Messages(), std::vector<std::string>{"message: WARNING! Number of files does not match!"});

    // A later build keeps the bytes at offset 2 and the slots it does not
    // fill from the table of the last build, and zero-fills after shorter names.
    game.state.archiveTable[2] = 0xab;
    game.state.archiveTable[3] = 0xcd;
    std::filesystem::remove(game.dir / "s001.scr");
    std::filesystem::rename(game.dir / "s000.scr", game.dir / "a.scr");
    PackAllSmallDirect(game.state, game.shell);
    const Bytes rebuilt = game.dir.Read("message.arc");
    EXPECT_EQ(rebuilt[2], 0xab);
    EXPECT_EQ(rebuilt[3], 0xcd);
    // The slot held "s000.mes" before. Without the zero fill the last three bytes of that name
    // would stay, and the slot would read "a.mesmes".
    EXPECT_EQ(std::string(rebuilt.begin() + 4, rebuilt.begin() + 20), std::string("a.mes") + std::string(11, '\0'));
    // One file is packed now, so slot 2 and those after it are not filled and still describe the
    // earlier build.
    EXPECT_TRUE(std::equal(archive.begin() + SlotAt(2), archive.begin() + 5308, rebuilt.begin() + SlotAt(2)));
    EXPECT_EQ(Le32(rebuilt, SlotAt(2) + 16), 5308u + Le32(archive, SlotAt(1) + 20));  // slot 2 as built before
}

TEST(PackRun, ANameOfSixteenBytesFillsItsFieldAndLongerOnesAreRefused)
{
    GameDir game;
    game.dir.Write("abcdefghijkl.scr", GameDir::Script(1));
    PackAllSmallDirect(game.state, game.shell);
    EXPECT_EQ(SlotName(game.dir.Read("message.arc"), 1), "abcdefghijkl.mes");

    // The limit applies to the name in the archive, not to the script's own: 13 letters and ".mes"
    // make 17 bytes. The shorter script comes first and would pack well, yet its .mes file must
    // not appear either.
    game.dir.Write("abcdefghijklm.scr", GameDir::Script(2));
    game.shell.calls.clear();
    const Bytes before = game.dir.Read("message.arc");
    PackAllSmall(game.state, game.shell);
    std::vector<std::string> expected = kRunOpening;
    expected.push_back("error: " + (game.dir / "abcdefghijklm.scr").string() +
                       ": the archive name \"abcdefghijklm.mes\" is 17 bytes long; a slot holds at most 16");
    EXPECT_EQ(game.shell.calls, expected);
    EXPECT_EQ(game.dir.Read("message.arc"), before);
    EXPECT_TRUE(game.FilesEndingIn(".mes").empty());  // nothing written, not even the first file's
}

TEST(PackRun, MoreThan221FilesAreRefusedBeforeAnythingIsWritten)
{
    GameDir game;
    game.WriteScripts(222);
    PackAllFast(game.state, game.shell);
    // The error is the last of four calls and no step line comes before it, so the count is
    // checked before the first script is packed.
    ASSERT_EQ(game.shell.calls.size(), 4u);
    EXPECT_EQ(game.shell.calls[3], "error: " + (game.dir / "message.arc").string() +
                                       ": 222 files match \"*.scr\"; the archive holds at most 221");
    EXPECT_TRUE(game.FilesEndingIn(".mes").empty());
    EXPECT_FALSE(game.dir.Exists("message.arc"));
}

TEST(PackRun, AFailureOnTheWayLeavesTheOldArchiveAndTheTableWhole)
{
    GameDir game;
    game.WriteScripts(3);
    PackAllSmallDirect(game.state, game.shell);
    const Bytes before = game.dir.Read("message.arc");
    const ArchiveTable table = game.state.archiveTable;
    // The selected script is not the one that fails, so it can still be read back into the buffer
    // once the run has been given up.
    game.Select("s000.scr");
    game.dir.Write("s001.scr", Bytes(kBufferCapacity + 1, 0));  // too large for the buffer
    PackAllFast(game.state, game.shell);
    EXPECT_EQ(game.shell.errorCount, 1);
    EXPECT_EQ(game.shell.calls.back().rfind("error: " + (game.dir / "s001.scr").string() + ": ", 0), 0u);
    EXPECT_EQ(game.dir.Read("message.arc"), before);
    EXPECT_EQ(game.state.archiveTable, table);
    EXPECT_FALSE(game.dir.Exists("s000.mes"));  // staged before the failure, and dropped with the run
    EXPECT_FALSE(game.dir.Exists("s001.mes"));
    EXPECT_FALSE(game.dir.Exists("s002.mes"));
    EXPECT_EQ(game.state.script, game.dir.Read("s000.scr"));  // the selected script read back
}

TEST(PackRun, RefusesAScriptWhosePackedFormWouldNotFitTheBuffer)
{
    GameDir game;
    // In fast mode 266670 bytes need (9 * 266670 + 17) / 8 = 300005 bytes, one more than the
    // buffer's 300004. With 266669 bytes the same sum gives 300004, which fits.
    game.dir.Write("big.scr", RandomBytes(266670, 256, 1));
    PackThisFast(game.state, game.shell);
    EXPECT_EQ(game.shell.Messages(), std::vector<std::string>{"message: No file selected!"});
    game.Select("big.scr");
    PackThisFast(game.state, game.shell);
    ASSERT_EQ(game.shell.errorCount, 1);
    EXPECT_EQ(game.shell.calls.back(),
              "error: " + (game.dir / "big.scr").string() +
                  ": packed, the script is 300005 bytes long; at most 300004 bytes fit the buffer");
    EXPECT_FALSE(game.dir.Exists("big.mes"));

    // One byte shorter fits exactly; a full-size script fits in small mode.
    game.dir.Write("big.scr", RandomBytes(266669, 256, 1));
    game.Select("big.scr");
    PackThisFast(game.state, game.shell);
    EXPECT_EQ(game.dir.Read("big.mes").size(), kBufferCapacity);
    game.dir.Write("big.scr", Repeated("a big script", kBufferCapacity));
    game.Select("big.scr");
    // Fast mode would turn a script of 300004 bytes into 337506, far past the buffer. The repeated
    // text packs well in small mode, and decoding it shows that nothing was cut off at the limit.
    PackThisSmall(game.state, game.shell);
    EXPECT_EQ(game.shell.errorCount, 1);  // the one above
    Bytes decoded;
    ASSERT_TRUE(Decode(game.dir.Read("big.mes"), decoded));
    EXPECT_EQ(decoded, game.dir.Read("big.scr"));
}

TEST(PackRun, PackThisWritesTheSelectedScriptsMesFileAndWarns)
{
    GameDir game;
    game.WriteScripts(3);
    game.Select("s001.scr");
    PackThisFast(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, WithRun({"s001.scr"}, true));
    EXPECT_EQ(game.FilesEndingIn(".mes"), std::vector<std::string>{"s001.mes"});
    EXPECT_EQ(game.dir.Read("s001.mes"), Pack(game.dir.Read("s001.scr"), PackMode::Fast));
    EXPECT_FALSE(game.dir.Exists("message.arc"));
    game.shell.calls.clear();
    PackThisSmall(game.state, game.shell);
    EXPECT_EQ(game.dir.Read("s001.mes"), Pack(game.dir.Read("s001.scr"), PackMode::Small));
    EXPECT_EQ(game.state.script, game.dir.Read("s001.scr"));
}

TEST(PackRun, StopsWithoutCompiledScriptsOrWithoutMatchingFiles)
{
    GameDir game;
    // A .mes file is present, so Generate has something to put in an archive; it is refused all
    // the same, because the commands ask for a compiled script first.
    game.dir.Write("a.mes", Pack(GameDir::Script(1), PackMode::Small));
    for (auto* command : {PackAllFastDirect, PackAllSmallDirect, GenerateArchive}) {
        game.shell.calls.clear();
        command(game.state, game.shell);
        EXPECT_EQ(game.shell.calls,
                  std::vector<std::string>{"message: *.scr not found! Can not proceed with instruction!"});
    }
    // Scripts but no ".mes" file: the progress window stays on "Please Wait!".
    std::filesystem::remove(game.dir / "a.mes");
    game.WriteScripts(1);
    game.shell.calls.clear();
    GenerateArchive(game.state, game.shell);
    // Neither a step, a closing line nor an error follows the opening, so the run ends quietly
    // when no file matches.
    EXPECT_EQ(game.shell.calls, kRunOpening);
    EXPECT_FALSE(game.dir.Exists("message.arc"));
    // The selected script gone: the same.
    game.Select("s000.scr");
    std::filesystem::rename(game.dir / "s000.scr", game.dir / "t.scr");
    PackThisSmall(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, kRunOpening);
}

TEST(PackRun, ReadsTheSelectedScriptBackIntoTheBuffer)
{
    GameDir game;
    game.WriteScripts(4);
    game.Select("s002.scr");
    PackAllSmall(game.state, game.shell);
    EXPECT_EQ(game.state.script, game.dir.Read("s002.scr"));
    // Generate reads .mes files and has no need of the scripts themselves, but it too must leave
    // the selected script in the buffer.
    GenerateArchive(game.state, game.shell);
    EXPECT_EQ(game.state.script, game.dir.Read("s002.scr"));
}

}  // namespace
}  // namespace orvane::test
