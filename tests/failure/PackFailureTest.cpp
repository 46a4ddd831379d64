// The pack run, Extract and Unpack all mes, each made to fail in the middle.
#include "FaultInjection.h"

#include "pack/Archive.h"
#include "pack/Coder.h"
#include "shell/Packing.h"
#include "shell/ScriptView.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace orvane::test {
namespace {

using Calls = std::vector<std::string>;

const Calls kRunOpening = {"status: Please Wait!", "busy: on", "progress: shown"};

Calls Concat(Calls calls, const Calls& more)
{
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

// Three files a, b, c of which b is far over the write budget, so that the
// fault hits its file, after a's and before c's.
Bytes Small(unsigned seed)
{
    return NoiseBytes(900 + seed, seed);
}
Bytes Big()
{
    return NoiseBytes(80 * 1024, 7);
}
Bytes Old(const std::string& name)
{
    return ToBytes("old " + name);
}

class PackRunFailure : public FaultFixture {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        if (IsSkipped()) return;
        // A file that vanishes between two steps: only a run on one thread
        // reads each file after the step before it; a parallel run reads
        // ahead, and would find the file still there.
        if (fault() == Fault::Vanished) state.jobs = 1;
        Write("a.scr", Small(1));
        Write("b.scr", Big());
        Write("c.scr", Small(3));
        for (const char* name : {"a.mes", "b.mes", "c.mes", "message.arc"}) Write(name, Old(name));
    }
};

// "All Packed (small)": each script to its .mes file, then the archive, as
// one change. The write of b.mes (or the read of b.scr) fails: a.mes, whose
// new version was staged already, b.mes, c.mes and the archive are all as
// they were, and the run shows nothing after the error.
TEST_P(PackRunFailure, AllPackedSmallEndsAtTheFileThatFails)
{
    ChooseScript(state, shell, "a.scr");
    shell.calls.clear();
    Break("b.mes", "b.scr", "step: Packing a.scr");
    Run([&] { PackAllSmall(state, shell); });

    EXPECT_EQ(shell.calls,
              Concat(kRunOpening, {"step: Packing a.scr", "step: Packing b.scr", ErrorLine("b.mes", "b.scr")}));
    EXPECT_EQ(Read("a.mes"), Old("a.mes"));
    EXPECT_EQ(Read("b.mes"), Old("b.mes"));
    EXPECT_EQ(Read("c.mes"), Old("c.mes"));
    EXPECT_EQ(Read("message.arc"), Old("message.arc"));
    EXPECT_EQ(state.archiveTable, ArchiveTable{});
    EXPECT_EQ(state.script, Small(1));  // the selected script is read back
    ExpectNoTemporaryFiles();
}

// "Generate" reads the .mes files and writes only the archive: the archive
// write (or the read of b.mes) fails and the old archive stays whole.
TEST_P(PackRunFailure, GenerateKeepsTheOldArchiveWhole)
{
    Write("a.mes", Small(11));
    Write("b.mes", Big());
    Write("c.mes", Small(13));
    Break("message.arc", "b.mes", "step: Packing a.mes");
    Run([&] { GenerateArchive(state, shell); });

    const Calls steps = IsWriteFault(fault())
                            ? Calls{"step: Packing a.mes", "step: Packing b.mes", "step: Packing c.mes"}
                            : Calls{"step: Packing a.mes", "step: Packing b.mes"};
    EXPECT_EQ(shell.calls, Concat(Concat(kRunOpening, steps), {ErrorLine("message.arc", "b.mes")}));
    EXPECT_EQ(Read("message.arc"), Old("message.arc"));
    EXPECT_EQ(state.archiveTable, ArchiveTable{});
    EXPECT_EQ(Read("a.mes"), Small(11));
    ExpectNoTemporaryFiles();
}

INSTANTIATE_TEST_SUITE_P(Injected, PackRunFailure, ::testing::ValuesIn(AllFaults()), FaultParamName);

class PackWriteFailure : public PackRunFailure {};

// "All Unpacked (fast direct)" writes nothing but the archive, the last
// write of the run: every script is packed, then the archive cannot be
// written, and the old one stays whole with the table as it was.
TEST_P(PackWriteFailure, TheArchiveWriteFailsLast)
{
    Write("b.scr", Small(2));
    Break("message.arc", "", "", 4096);
    Run([&] { PackAllFastDirect(state, shell); });

    EXPECT_EQ(shell.calls, Concat(kRunOpening, {"step: Packing a.scr", "step: Packing b.scr", "step: Packing c.scr",
                                                ErrorLine("message.arc", "")}));
    EXPECT_EQ(Read("message.arc"), Old("message.arc"));
    EXPECT_EQ(state.archiveTable, ArchiveTable{});
    for (const char* name : {"a.mes", "b.mes", "c.mes"}) EXPECT_EQ(Read(name), Old(name)) << name;
    ExpectNoTemporaryFiles();
}

// "Pack This" has one file: its .mes stays as it was, and neither "Done!"
// nor the warning about the number of files follows the error.
TEST_P(PackWriteFailure, PackThisKeepsTheOldMesFile)
{
    ChooseScript(state, shell, "b.scr");
    shell.calls.clear();
    Break("b.mes", "", "");
    Run([&] { PackThisFast(state, shell); });

    EXPECT_EQ(shell.calls, Concat(kRunOpening, {"step: Packing b.scr", ErrorLine("b.mes", "")}));
    EXPECT_EQ(Read("b.mes"), Old("b.mes"));
    EXPECT_EQ(Read("a.mes"), Old("a.mes"));
    EXPECT_EQ(state.script, Big());
    ExpectNoTemporaryFiles();
}

// "Extract" copies the entries in slot order as one change: when b.mes
// fails, a.mes, b.mes and c.mes all keep their old bytes, and "Done!" is not
// shown.
TEST_P(PackWriteFailure, ExtractEndsAtTheEntryThatFails)
{
    ArchiveWriter writer(ArchiveTable{});
    writer.AddEntry(1, "a.mes", Small(21));
    writer.AddEntry(2, "b.mes", Big());
    writer.AddEntry(3, "c.mes", Small(23));
    Write("message.arc", std::move(writer).Finish());
    Break("b.mes", "", "");
    Run([&] { ExtractArchive(state, shell); });

    EXPECT_EQ(shell.calls, Calls{ErrorLine("b.mes", "")});
    EXPECT_EQ(Read("a.mes"), Old("a.mes"));
    EXPECT_EQ(Read("b.mes"), Old("b.mes"));
    EXPECT_EQ(Read("c.mes"), Old("c.mes"));
    ExpectNoTemporaryFiles();
}

INSTANTIATE_TEST_SUITE_P(Injected, PackWriteFailure, ::testing::ValuesIn(WriteFaults()), FaultParamName);

// A working directory on a read-only file system: Extract cannot even create
// the folder of its lock and journal, says so for that folder, and writes
// nothing.
TEST(ReadOnlyDirectory, ExtractCannotCreateItsFirstEntry)
{
    TmpfsMount mount(1u << 20);
    if (!mount.failure().empty()) GTEST_SKIP() << "a read-only directory needs a tmpfs of its own: " << mount.failure();
    AppState state;
    state.workDir = mount.path();
    RecordingShell shell;
    ArchiveWriter writer(ArchiveTable{});
    writer.AddEntry(1, "a.mes", Small(41));
    writer.AddEntry(2, "b.mes", Small(42));
    const Bytes archive = std::move(writer).Finish();
    {
        std::ofstream out(mount.path() / "message.arc", std::ios::binary);
        out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    }
    ASSERT_EQ(mount.RemountReadOnly(), "");
    ExtractArchive(state, shell);

    EXPECT_EQ(shell.calls, Calls{"error: " + (mount.path() / ".orvane").string() + ": " + std::strerror(EROFS)});
    EXPECT_EQ(Snapshot(mount.path()), (std::map<std::string, Bytes>{{"message.arc", archive}}));
}

// "Unpack all mes": a.mes is decoded into a.scr; decoding b.mes into b.scr
// (or reading b.mes, which vanishes once the command has begun: the batch
// reads every file before it decodes the first) fails. The whole change is
// dropped: a.scr, b.scr and c.scr keep their old bytes, the status line never
// says "Done!", and no page of the batch that follows is written.
class UnpackAllFailure : public FaultFixture {};

TEST_P(UnpackAllFailure, EndsAtTheScriptThatFailsAndWritesNoPage)
{
    Write("a.mes", Pack(Small(31), PackMode::Fast));
    Write("b.mes", Pack(Big(), PackMode::Fast));
    Write("c.mes", Pack(Small(33), PackMode::Fast));
    for (const char* name : {"a.scr", "b.scr", "c.scr"}) Write(name, Old(name));
    Break("b.scr", "b.mes", "status: Please Wait!");
    Run([&] { UnpackAllMesFiles(state, shell); });

    EXPECT_EQ(shell.calls, (Calls{"busy: on", "progress: shown", "status: Please Wait!", "step: Making a.mes",
                                  "step: Making b.mes", ErrorLine("b.scr", "b.mes")}));
    EXPECT_EQ(Read("a.scr"), Old("a.scr"));
    EXPECT_EQ(Read("b.scr"), Old("b.scr"));
    EXPECT_EQ(Read("c.scr"), Old("c.scr"));
    for (const char* page : {"a.htm", "b.htm", "c.htm"}) EXPECT_FALSE(Exists(page)) << page;
    ExpectNoTemporaryFiles();
}

INSTANTIATE_TEST_SUITE_P(Injected, UnpackAllFailure, ::testing::ValuesIn(AllFaults()), FaultParamName);

}  // namespace
}  // namespace orvane::test
