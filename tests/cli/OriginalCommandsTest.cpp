/*
 * Runs the command line tool on a temporary game folder to test how an original game is taken,
 * kept, reported and used when scripts are listed. An original is set from a folder or an archive,
 * and its decoded scripts land in .orvane/original/scripts. The listing tests then put a partly
 * translated a01.scr beside it and compare the output as a whole. The two byte scripts share their
 * first run and differ in the second, so one listing shows an unchanged and a changed run. Where a
 * test needs a kept original, it must be set before the listing runs.
 */
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "Hex.h"
#include "TempDir.h"

#include "DemoGame.h"
#include "pack/Archive.h"
#include "pack/Coder.h"

#include <filesystem>

namespace orvane {
namespace {

using test::Hex;
using test::Quoted;
using test::RunCli;
using test::TempDir;

// ［筧］：こんにちは (the kanji's lead byte 0xE2 is a Windows-1251 letter),
// then ［店員］：いらっしゃいませ.
const Bytes kOriginalScript =
    Hex("00 81 6d e2 a8 81 6e 81 46 82 b1 82 f1 82 c9 82 bf 82 cd ff"
        " 00 81 6d 93 58 88 f5 81 6e 81 46 82 a2 82 e7 82 c1 82 b5 82 e1 82 a2 82 dc 82 b9 ff");
// The same script with its second run translated: [ Харуто] : Привет
const Bytes kTranslatedScript =
    Hex("00 81 6d e2 a8 81 6e 81 46 82 b1 82 f1 82 c9 82 bf 82 cd ff"
        " 00 5b 20 d5 e0 f0 f3 f2 ee 5d 20 3a 20 cf f0 e8 e2 e5 f2 ff");

class OriginalCommands : public ::testing::Test {
protected:
    // Makes the temporary folder the game folder, so names such as jp or orig.arc in the arguments
    // are found inside it.
    test::CliResult Run(const std::string& arguments)
    {
        return RunCli("-C " + Quoted(dir.path().string()) + " " + arguments);
    }

    // Puts the Japanese script into a subfolder, apart from the game's own a01.scr. This keeps
    // nothing yet; a test still has to run original set jp.
    void WriteOriginalFolder()
    {
        std::filesystem::create_directory(dir.path() / "jp");
        dir.Write("jp/a01.scr", kOriginalScript);
    }

    TempDir dir;
};

// Having no original is a normal state, so the command answers on stdout with status 0.
TEST_F(OriginalCommands, SaysWhenNoOriginalIsKept)
{
    const test::CliResult result = Run("original");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "No original game kept.\n");
}

TEST_F(OriginalCommands, SetFromAFolderKeepsItsScriptsAndOriginalTellsWhatIsKept)
{
    WriteOriginalFolder();
    const test::CliResult set = Run("original set jp");
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "Kept 1 scripts (2 runs) from jp as the original game.\n");
    // The kept script must equal the source byte for byte, since later listings decide by
    // comparison which runs have changed.
    EXPECT_EQ(dir.Read(".orvane/original/scripts/a01.scr"), kOriginalScript);

    const test::CliResult status = Run("original");
    EXPECT_EQ(status.status, 0) << status.err;
    // The source is reported as a full path although the command was given the relative name jp.
    const std::string from = (dir.path() / "jp").lexically_normal().string();
    // 9 is the length of "source:  " with its two blanks, and the 1 is the line break. It is an
    // ASSERT because the substr after it throws if the output is shorter than that.
    ASSERT_EQ(status.out.substr(0, 9 + from.size() + 1), "source:  " + from + "\n");
    const std::string rest = status.out.substr(9 + from.size() + 1);
    EXPECT_EQ(rest.substr(0, 9), "taken:   ");
    // 29 is the 9 characters of "taken:   " plus 20 for a time such as 2026-01-01T00:00:00Z. The
    // time changes from run to run, so its width is checked and its value is not.
    EXPECT_EQ(rest.substr(29), "\nscripts: 1\nruns:    2\n") << rest;
}

TEST_F(OriginalCommands, OriginalReportsTheOriginalTheDemoGameComesWith)
{
    // The demo game brings its own kept original with a fixed time, which is why the whole output
    // can be compared here.
    demo::WriteDemoGame(dir.path());
    const test::CliResult result = Run("original");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "source:  demo game generator\n"
              "taken:   2026-01-01T00:00:00Z\n"
              "scripts: 221\n"
              "runs:    77163\n");  // as many as the game holds
}

TEST_F(OriginalCommands, SetFromAnArchiveKeepsItsEntriesDecoded)
{
    // Packs one entry in each mode, so both kinds have to be decoded. The .mes entries are kept
    // under .scr names.
    ArchiveWriter writer(ArchiveTable{});
    writer.AddEntry(1, "a01.mes", Pack(kOriginalScript, PackMode::Small));
    writer.AddEntry(2, "a02.mes", Pack(kTranslatedScript, PackMode::Fast));
    // Finish is called on an rvalue: the writer is used up and must not be touched afterwards.
    dir.Write("orig.arc", std::move(writer).Finish());
    const test::CliResult set = Run("original set orig.arc");
    EXPECT_EQ(set.status, 0) << set.err;
    // One of the four runs is Russian, the second of a02, which makes 25 %. It is a warning on
    // stdout; the original is kept all the same and the status stays 0.
    EXPECT_EQ(set.out,
              "Kept 2 scripts (4 runs) from orig.arc as the original game.\n"
              "Warning: its scripts already hold Russian text in 1 run (25 %); they count as translated.\n");
    EXPECT_EQ(dir.Read(".orvane/original/scripts/a01.scr"), kOriginalScript);
    EXPECT_EQ(dir.Read(".orvane/original/scripts/a02.scr"), kTranslatedScript);
}

TEST_F(OriginalCommands, SetRefusesWhatItCannotRead)
{
    struct Case {
        const char* arguments;
        int status;
    };
    // A missing source and a misspelt word are wrong usage (2), while a well-formed command whose
    // file does not exist is a failure to read (3).
    for (const Case& c : {Case{"original set", 2}, Case{"original sett jp", 2}, Case{"original set missing.arc", 3}}) {
        const test::CliResult result = Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments;
        EXPECT_NE(result.err, "") << c.arguments;
    }
    // A refused set must not leave a source entry, or the folder would look as if an original were
    // kept.
    EXPECT_FALSE(dir.Exists(".orvane/original/source"));
}

TEST_F(OriginalCommands, ListReadablePrintsEachRunAsTypedWithoutAnOriginal)
{
    // No original is set here, so the reading rests on the bytes alone. The first run takes 20
    // bytes with its 00 and FF, which puts the second at 0x14.
    dir.Write("a01.scr", kTranslatedScript);
    const test::CliResult result = Run("list a01.scr --readable");
    EXPECT_EQ(result.status, 0) << result.err;
    // A full-width speaker tag is Japanese: the kanji 筧 reads as itself,
    // though the page shows it as "вЁ".
    EXPECT_EQ(result.out,
              "1 [00000000] ［筧］：こんにちは\n"
              "2 [00000014] [ Харуто] : Привет\n");
}

TEST_F(OriginalCommands, ListReadableReadsOriginalRunsAsJapaneseAndAddsTheOriginalOfChangedOnes)
{
    WriteOriginalFolder();
    ASSERT_EQ(Run("original set jp").status, 0);
    dir.Write("a01.scr", kTranslatedScript);
    // Run 1 equals its original and is printed once. Run 2 differs, so its original follows behind
    // the arrow.
    const test::CliResult result = Run("list a01.scr --readable");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "1 [00000000] ［筧］：こんにちは\n"
              "2 [00000014] [ Харуто] : Привет ⟵ ［店員］：いらっしゃいませ\n");
}

TEST_F(OriginalCommands, ListWithoutReadableStillPrintsTheRawBytes)
{
    WriteOriginalFolder();
    ASSERT_EQ(Run("original set jp").status, 0);
    dir.Write("a01.scr", kTranslatedScript);
    // A kept original changes nothing without --readable: the bytes go out undecoded, with no line
    // numbers and no arrow.
    const test::CliResult result = Run("list a01.scr");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              std::string("[00000000]  \x81\x6d\xe2\xa8\x81\x6e\x81\x46\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\n"
                          "[00000014]  [ \xd5\xe0\xf0\xf3\xf2\xee] : \xcf\xf0\xe8\xe2\xe5\xf2\n"
                          "2 phrases\n"));
}

}  // namespace
}  // namespace orvane
