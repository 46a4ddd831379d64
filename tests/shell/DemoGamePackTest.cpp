// The coder, the archive and the pack commands on the demo game.
#include "DemoGame.h"
#include "base/FileIo.h"
#include "pack/Coder.h"
#include "pack/Decoder.h"
#include "shell/Packing.h"

#include "GameDir.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

const std::vector<demo::DemoScript>& Game()
{
    static const std::vector<demo::DemoScript> scripts = demo::GenerateDemoScripts();
    return scripts;
}

TEST(DemoGamePack, EveryScriptPacksInBothModesAndDecodesToItself)
{
    for (const demo::DemoScript& script : Game()) {
        const Bytes fast = Pack(script.bytes, PackMode::Fast);
        const Bytes small = Pack(script.bytes, PackMode::Small);
        EXPECT_EQ(fast.size(), FastPackedSize(script.bytes.size())) << script.name;
        EXPECT_LT(small.size(), fast.size()) << script.name;
        Bytes decoded;
        ASSERT_TRUE(Decode(fast, decoded)) << script.name;
        EXPECT_EQ(decoded, script.bytes) << script.name;
        ASSERT_TRUE(Decode(small, decoded)) << script.name;
        EXPECT_EQ(decoded, script.bytes) << script.name;
    }
}

TEST(DemoGamePack, SmallModeEqualsTheReferenceScanOnScriptsPast8192Bytes)
{
    // A few of the smaller scripts: the reference scan is slow.
    int checked = 0;
    for (const demo::DemoScript& script : Game()) {
        if (script.bytes.size() <= 8192 || script.bytes.size() > 12000) continue;
        EXPECT_EQ(Pack(script.bytes, PackMode::Small), Pack(script.bytes, PackMode::SmallReference)) << script.name;
        if (++checked == 3) break;
    }
    EXPECT_EQ(checked, 3);
}

TEST(DemoGamePack, TheDemoDirectoryIsWhatAPackRunAndExtractWrite)
{
    GameDir game;
    demo::WriteDemoGame(game.dir.path());
    const Bytes written = game.dir.Read("message.arc");
    const Bytes a01 = game.dir.Read("a01.mes");

    // A fresh run packing all scripts in small mode writes the same files.
    std::filesystem::remove(game.dir / "message.arc");
    std::filesystem::remove(game.dir / "a01.mes");
    PackAllSmall(game.state, game.shell);
    EXPECT_EQ(game.shell.errorCount, 0);
    EXPECT_TRUE(game.shell.Messages().empty());  // 221 files: no warning
    EXPECT_EQ(game.dir.Read("message.arc"), written);
    EXPECT_EQ(game.dir.Read("a01.mes"), a01);

    // Extract, then Generate, gives back the same archive.
    for (const std::string& mes : game.FilesEndingIn(".mes")) std::filesystem::remove(game.dir / mes);
    GameDir later;
    later.state.workDir = game.dir.path();
    ExtractArchive(later.state, later.shell);
    EXPECT_EQ(game.FilesEndingIn(".mes").size(), demo::kDemoScriptCount);
    std::filesystem::remove(game.dir / "message.arc");
    GenerateArchive(later.state, later.shell);
    EXPECT_EQ(later.shell.errorCount, 0);
    EXPECT_EQ(game.dir.Read("message.arc"), written);
}

}  // namespace
}  // namespace orvane::test
