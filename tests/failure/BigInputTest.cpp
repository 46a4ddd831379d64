// The biggest inputs the tool meets: a full archive of full-size entries,
// full-size scripts, a script of 100,000 empty runs and a change log of
// 100,000 records. Each either works or is refused with a message that says
// which file and why.
#include "FaultInjection.h"
#include "shell/ChangeLogFile.h"

#include "Hex.h"
#include "pack/Archive.h"
#include "pack/Coder.h"
#include "pack/Decoder.h"
#include "shell/Packing.h"
#include "shell/ScriptView.h"
#include "shell/UpdateDialog.h"
#include "text/ChangeLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace orvane::test {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

const Calls kRunOpening = {"status: Please Wait!", "busy: on", "progress: shown"};

std::string Numbered(const char* prefix, std::size_t k, const char* extension)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%03zu.%s", prefix, k, extension);
    return name;
}

struct Game {
    Game() { state.workDir = dir.path(); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    TempDir dir;
    AppState state;
    RecordingShell shell;
};

// 221 entries of 300,004 bytes: the largest archive the tool builds or
// reads. Generate builds it from the .mes files, Extract gives them back.
TEST(BigInput, AFullArchiveOfFullSizeEntriesIsBuiltAndExtracted)
{
    Game game;
    game.dir.Write("x.scr", Hex("00 ff"));
    Calls expected = kRunOpening;
    for (std::size_t k = 0; k < kArchiveSlotCount; ++k) {
        game.dir.Write(Numbered("e", k, "mes"), NoiseBytes(kBufferCapacity, static_cast<unsigned>(k)));
        expected.push_back("step: Packing " + Numbered("e", k, "mes"));
    }
    for (const char* call : {"step: ", "status: Done!", "progress: ok"}) expected.push_back(call);
    GenerateArchive(game.state, game.shell);
    EXPECT_EQ(game.shell.calls, expected);
    EXPECT_EQ(fs::file_size(game.dir / "message.arc"), kMaxArchiveSize);

    for (std::size_t k = 0; k < kArchiveSlotCount; ++k) fs::remove(game.dir / Numbered("e", k, "mes"));
    Game fresh;
    fresh.state.workDir = game.dir.path();
    ExtractArchive(fresh.state, fresh.shell);
    EXPECT_EQ(fresh.shell.calls, Calls{"message: Done!"});
    for (std::size_t k = 0; k < kArchiveSlotCount; k += 55) {
        EXPECT_EQ(game.dir.Read(Numbered("e", k, "mes")), NoiseBytes(kBufferCapacity, static_cast<unsigned>(k))) << k;
    }
    EXPECT_EQ(game.dir.Read(Numbered("e", 220, "mes")), NoiseBytes(kBufferCapacity, 220));
}

// One byte more than fits, in each place where it can stand: refused before
// anything is written, naming the file and the sizes.
TEST(BigInput, OneByteOverTheLargestArchiveOrEntryIsRefused)
{
    {
        Game game;
        std::ofstream(game.dir / "message.arc").close();
        fs::resize_file(game.dir / "message.arc", kMaxArchiveSize + 1);  // sparse: nothing to read
        ExtractArchive(game.state, game.shell);
        EXPECT_EQ(game.shell.calls, Calls{"error: " + game.Path("message.arc") +
                                          ": the file is 66306193 bytes long; at most 66306192 bytes fit the buffer"});
    }
    {
        Game game;
        ArchiveWriter writer(ArchiveTable{});
        writer.AddEntry(1, "a.mes", Hex("01 02"));
        writer.AddEntry(2, "big.mes", Bytes(kBufferCapacity + 1, 0xAB));
        game.dir.Write("message.arc", std::move(writer).Finish());
        ExtractArchive(game.state, game.shell);
        EXPECT_EQ(game.shell.calls,
                  Calls{"error: " + game.Path("message.arc") +
                        ": slot 2 (\"big.mes\") is 300005 bytes long; at most 300004 bytes fit the buffer"});
        EXPECT_FALSE(game.dir.Exists("a.mes"));  // the table is checked before anything is written
        EXPECT_FALSE(game.dir.Exists("big.mes"));
    }
    {
        Game game;
        game.dir.Write("x.scr", Hex("00 ff"));
        game.dir.Write("a.mes", Hex("01 02"));
        game.dir.Write("b.mes", Bytes(kBufferCapacity + 1, 0xAB));
        GenerateArchive(game.state, game.shell);
        EXPECT_EQ(
            game.shell.calls,
            (Calls{"status: Please Wait!", "busy: on", "progress: shown", "step: Packing a.mes", "step: Packing b.mes",
                   "error: " + game.Path("b.mes") +
                       ": the file is 300005 bytes long; at most 300004 bytes fit the buffer"}));
        EXPECT_FALSE(game.dir.Exists("message.arc"));
    }
}

// In fast mode every byte costs 9 bits: a script of 300,004 bytes packs to
// 337,506, more than the buffer holds, so the run stops at the first script
// with nothing written. A script one byte over the buffer is refused as it
// is read.
TEST(BigInput, FullSizeScriptsAreRefusedInFastModeAndOneByteMoreIsNotRead)
{
    ASSERT_EQ(FastPackedSize(kBufferCapacity), 337506u);
    Game game;
    for (std::size_t k = 0; k < kArchiveSlotCount; ++k) {
        game.dir.Write(Numbered("s", k, "scr"), Bytes(kBufferCapacity, static_cast<std::uint8_t>(k)));
    }
    PackAllFast(game.state, game.shell);
    EXPECT_EQ(game.shell.calls,
              (Calls{"status: Please Wait!", "busy: on", "progress: shown", "step: Packing s000.scr",
                     "error: " + game.Path("s000.scr") +
                         ": packed, the script is 337506 bytes long; at most 300004 bytes fit the buffer"}));
    EXPECT_FALSE(game.dir.Exists("s000.mes"));
    EXPECT_FALSE(game.dir.Exists("message.arc"));

    game.shell.calls.clear();
    game.dir.Write("s000.scr", Bytes(kBufferCapacity + 1, 0));
    ChooseScript(game.state, game.shell, "s000.scr");
    EXPECT_EQ(game.shell.calls, Calls{"error: " + game.Path("s000.scr") +
                                      ": the file is 300005 bytes long; at most 300004 bytes fit the buffer"});
}

// 100,000 text runs with no units: far more than the phrase list was drawn
// for, yet listed, paged, packed and unpacked whole.
TEST(BigInput, AScriptOfAHundredThousandEmptyRunsIsListedPagedAndPacked)
{
    Game game;
    Bytes script;
    for (int run = 0; run < 100000; ++run) script.insert(script.end(), {0x00, 0xFF});
    game.dir.Write("big.scr", script);
    ChooseScript(game.state, game.shell, "big.scr");
    EXPECT_EQ(game.shell.calls, (Calls{"phrases: changed", "page: " + game.Path("big.htm")}));
    ASSERT_EQ(game.state.phrases.lines.size(), 100000u);
    EXPECT_EQ(game.state.phrases.lines.back(), "[00030d3e]  ");
    EXPECT_EQ(game.state.phrases.countLabel, "100000 phrases");
    EXPECT_EQ(fs::file_size(game.dir / "big.htm"), 100000u * 14u);

    game.shell.calls.clear();
    PackThisFast(game.state, game.shell);
    EXPECT_EQ(game.shell.Only({"error"}), Calls{});
    const Bytes packed = game.dir.Read("big.mes");
    EXPECT_EQ(packed.size(), FastPackedSize(script.size()));
    fs::remove(game.dir / "big.scr");
    UnpackMesFile(game.state, game.shell, game.dir / "big.mes");
    EXPECT_EQ(game.shell.Only({"error"}), Calls{});
    EXPECT_EQ(game.dir.Read("big.scr"), script);
}

// A change log of 100,000 records is read through the update dialog to its
// end: every hundredth record is accepted, the others are skipped, and each
// accepted one changes phrase 1 of a.scr (its text alternates). Accepting
// all of them works the same way, one whole-file write of the script per
// record, which takes too long for a test. Then the phrase editor's next
// record is appended behind the last.
TEST(BigInput, AHundredThousandRecordsAreReplayedAndOneMoreIsAppended)
{
    constexpr std::size_t kRecords = 100000;
    constexpr std::size_t kEvery = 100;
    Game game;
    game.dir.Write("a.scr", Hex("00 'CC' ff"));
    Bytes log;
    for (std::size_t k = 0; k < kRecords; ++k) {
        const Bytes record = FormatChangeRecord("a.scr", AsBytes(k / kEvery % 2 ? "AA" : "BB"), 0, true);
        log.insert(log.end(), record.begin(), record.end());
    }
    game.dir.Write("update.log", log);

    UpdateDialog dialog(game.state, game.shell);
    ASSERT_TRUE(dialog.Open(game.dir / "update.log"));
    while (dialog.fields().skipEnabled) {
        if (dialog.recordNumber() % kEvery == 0) {
            dialog.Accept();
        } else {
            dialog.Skip();
        }
    }
    EXPECT_EQ(dialog.recordNumber(), kRecords);
    EXPECT_EQ(game.shell.errorCount, 0);
    Calls expected(kRecords / kEvery, "message: 1 phrase(s) have changed in 1 file(s).");
    expected.push_back("message: Updates accepted!");
    EXPECT_EQ(game.shell.Messages(), expected);
    EXPECT_EQ(game.dir.Read("a.scr"), Hex("00 'AA' ff"));  // the text of the last record
    EXPECT_TRUE(dialog.scriptsChanged());
    dialog.Exit();
    EXPECT_FALSE(dialog.fields().visible);

    AppendChangeRecord(game.dir / "update.log", "a.scr", AsBytes("CC"), 0, false);
    const Bytes appended = game.dir.Read("update.log");
    const Bytes record = FormatChangeRecord("a.scr", AsBytes("CC"), 0, false);
    ASSERT_EQ(appended.size(), log.size() + record.size());
    EXPECT_TRUE(std::equal(log.begin(), log.end(), appended.begin()));
    ChangeLogReader reader(game.dir / "update.log", appended);
    std::size_t count = 0;
    std::optional<ChangeRecord> last;
    while (std::optional<ChangeRecord> next = reader.ReadChangeRecord()) {
        ++count;
        last = std::move(next);
    }
    EXPECT_EQ(count, kRecords + 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->newText, ToBytes("CC"));
    EXPECT_FALSE(last->onlyThisPhrase);
}

// A change log larger than the tool reads is refused as it is opened, and
// the dialog does not open.
TEST(BigInput, AChangeLogOverItsLimitIsRefused)
{
    Game game;
    std::ofstream(game.dir / "huge.log").close();
    fs::resize_file(game.dir / "huge.log", kChangeLogLimit + 1);
    UpdateDialog dialog(game.state, game.shell);
    EXPECT_FALSE(dialog.Open(game.dir / "huge.log"));
    EXPECT_EQ(game.shell.calls, Calls{"error: " + game.Path("huge.log") +
                                      ": the file is 67108865 bytes long; at most 67108864 bytes fit the buffer"});
}

}  // namespace
}  // namespace orvane::test
