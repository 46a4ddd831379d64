/*
 * Takes two small scripts through packing, archive building, extraction and unpacking, and
 * compares the files left in a temporary folder. Scripts (.scr) are packed to .mes files or
 * straight into message.arc; the way back goes from the archive to .mes and from there to .scr and
 * .htm pages. Results are checked against Pack itself or against an archive kept from an earlier
 * step, so both the contents and the independence of route, option order and thread count are
 * covered. The steps within a test build on the files of the steps before them.
 */
#include <gtest/gtest.h>

#include "CliRunner.h"

#include "pack/Coder.h"
#include "pack/Decoder.h"

#include "GameDir.h"

namespace orvane::test {
namespace {

class PackCli : public ::testing::Test {
protected:
    CliResult Run(const std::string& arguments)
    {
        return RunCli("-C " + Quoted(dir.path().string()) + " " + arguments);
    }
    // Two different scripts, so that a mix-up of contents or order shows in the comparisons.
    void WriteScripts()
    {
        dir.Write("a.scr", GameDir::Script(1));
        dir.Write("b.scr", GameDir::Script(2));
    }

    TempDir dir;
};

// Goes to stdout while the progress lines go to stderr, and leaves the status at 0.
const std::string kWarning = "WARNING! Number of files does not match!\n";

TEST_F(PackCli, PackArcWritesTheArchiveAndWithMesTheMesFiles)
{
    WriteScripts();
    // With --mes the packed scripts also stay as files, which the generate step below needs as its
    // input.
    CliResult result = Run("pack --small --arc --mes");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kWarning);
    EXPECT_EQ(result.err, "Please Wait!\nPacking a.scr\nPacking b.scr\nDone!\n");
    EXPECT_EQ(dir.Read("a.mes"), Pack(GameDir::Script(1), PackMode::Small));
    EXPECT_EQ(dir.Read("b.mes"), Pack(GameDir::Script(2), PackMode::Small));
    // Kept as the reference: later steps must arrive at these same bytes by other routes.
    const Bytes small = dir.Read("message.arc");

    // Builds the archive from the .mes files without packing again, so it has to come out
    // identical to the one made straight from the scripts.
    result = Run("generate");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "Please Wait!\nPacking a.mes\nPacking b.mes\nDone!\n");
    EXPECT_EQ(dir.Read("message.arc"), small);

    // Both are deleted so that their absence after the next pack proves that --arc without --mes
    // leaves none behind.
    std::filesystem::remove(dir / "a.mes");
    std::filesystem::remove(dir / "b.mes");
    EXPECT_EQ(Run("pack --fast --arc").status, 0);
    EXPECT_FALSE(dir.Exists("a.mes"));
    const Bytes fast = dir.Read("message.arc");
    // The archive holds the two fast-packed scripts and 5308 bytes besides, so its size can be
    // worked out from the script sizes.
    EXPECT_EQ(fast.size(),
              5308 + FastPackedSize(GameDir::Script(1).size()) + FastPackedSize(GameDir::Script(2).size()));
    // Packing small again over the fast archive must give the first bytes back: nothing of the
    // archive being replaced may remain.
    EXPECT_EQ(Run("pack --small --arc").status, 0);
    EXPECT_EQ(dir.Read("message.arc"), small);
    EXPECT_FALSE(dir.Exists("a.mes"));
    EXPECT_EQ(Run("pack --arc --mes --fast").status, 0);
    EXPECT_EQ(dir.Read("message.arc"), fast);
    EXPECT_EQ(dir.Read("b.mes"), Pack(GameDir::Script(2), PackMode::Fast));
}

TEST_F(PackCli, PackWithANamePacksThatScriptOnly)
{
    WriteScripts();
    // A named script is packed to its .mes file with neither --mes nor --arc given, and the other
    // script and the archive are left out.
    const CliResult result = Run("pack --small b.scr");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kWarning);
    EXPECT_EQ(result.err, "Please Wait!\nPacking b.scr\nDone!\n");
    EXPECT_EQ(dir.Read("b.mes"), Pack(GameDir::Script(2), PackMode::Small));
    EXPECT_FALSE(dir.Exists("a.mes"));
    EXPECT_FALSE(dir.Exists("message.arc"));
    EXPECT_EQ(Run("pack --fast a.scr").status, 0);
    EXPECT_EQ(dir.Read("a.mes"), Pack(GameDir::Script(1), PackMode::Fast));
}

TEST_F(PackCli, ExtractAndUnpackGiveTheScriptsBack)
{
    WriteScripts();
    ASSERT_EQ(Run("pack --small --arc").status, 0);
    // With the scripts gone and no .mes files written, message.arc is the one source the next two
    // commands can work from.
    std::filesystem::remove(dir / "a.scr");
    std::filesystem::remove(dir / "b.scr");
    CliResult result = Run("extract");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Done!\n");
    // Needs the .mes files that extract has just written.
    result = Run("unpack");
    EXPECT_EQ(result.status, 0) << result.err;
    // Two passes, each with its own opening and closing line: the scripts come first and the pages
    // after them.
    EXPECT_EQ(result.err,
              "Please Wait!\nMaking a.mes\nMaking b.mes\nDone!\n"
              "Please Wait!\nMaking a.htm\nMaking b.htm\nDone!\n");
    EXPECT_EQ(dir.Read("a.scr"), GameDir::Script(1));
    EXPECT_EQ(dir.Read("b.scr"), GameDir::Script(2));
    EXPECT_TRUE(dir.Exists("b.htm"));

    // Deletes a's script and page, so that both must come from unpacking the one named file.
    std::filesystem::remove(dir / "a.scr");
    std::filesystem::remove(dir / "a.htm");
    result = Run("unpack a.mes");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Done!\n");
    EXPECT_EQ(dir.Read("a.scr"), GameDir::Script(1));
    EXPECT_TRUE(dir.Exists("a.htm"));
}

TEST_F(PackCli, PackAndGenerateRunOnTheThreadsThatJobsAsksFor)
{
    WriteScripts();
    ASSERT_EQ(Run("pack --small --arc --mes").status, 0);
    // The archive of the run without --jobs, against which the other thread counts are compared.
    const Bytes serial = dir.Read("message.arc");
    // One thread, and more threads than there are scripts. The progress lines are compared too:
    // they must keep the order of the names however the work is shared out. The option may stand
    // before or after the others.
    for (const char* arguments : {"pack --jobs 1 --small --arc --mes", "pack --small --arc --mes --jobs 7"}) {
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, 0) << arguments << ": " << result.err;
        EXPECT_EQ(result.err, "Please Wait!\nPacking a.scr\nPacking b.scr\nDone!\n") << arguments;
        EXPECT_EQ(dir.Read("message.arc"), serial) << arguments;
    }
    // Works on the .mes files that the packs above left behind through --mes.
    const CliResult generated = Run("generate --jobs 3");
    EXPECT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(dir.Read("message.arc"), serial);
}

TEST_F(PackCli, RefusesBadArgumentsAndReportsFailures)
{
    WriteScripts();
    // In turn: no mode, no target or both modes; an unknown option; two names or a path out of the
    // folder; extra names; and thread counts that are missing, zero or not wholly a number, such
    // as 3x.
    for (const char* arguments :
         {"pack", "pack --arc", "pack --fast", "pack --fast --small --arc", "pack --fast --zip",
          "pack --small a.scr b.scr", "pack --small ../a.scr", "extract x", "generate x", "unpack a.mes b.mes",
          "pack --small --arc --jobs", "pack --small --arc --jobs 0", "pack --small --arc --jobs two",
          "pack --small --arc --jobs 3x", "generate --jobs", "generate --jobs 2 x"}) {
        EXPECT_EQ(Run(arguments).status, 2) << arguments;
    }
    CliResult result = Run("pack --small c.scr");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "orvane-cli: " + (dir / "c.scr").string() + ": No such file or directory\n");
    // Fails because message.arc does not exist, which also shows that none of the refused pack
    // commands above has written one.
    result = Run("extract");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "orvane-cli: " + (dir / "message.arc").string() + ": No such file or directory\n");
    EXPECT_EQ(Run("unpack missing.mes").status, 3);
}

}  // namespace
}  // namespace orvane::test
