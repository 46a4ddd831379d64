/*
 * Pins down the basic file layer against real files: listing a folder by wildcard, matching names,
 * replacing and reading whole files, and judging and cutting file names. Each test that touches
 * the disk makes its own TempDir, so no test leans on another. Failures are told apart by type: a
 * missing file or folder gives IoError, refused input gives InputError with the file's name in its
 * text.
 */
#include "base/FileIo.h"
#include "base/Errors.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace orvane {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

TEST(SearchDirectory, YieldsMatchingRegularFilesByNameWithTheirSizes)
{
    TempDir dir;
    dir.Write("b01.scr", std::string("12345"));
    dir.Write("a01.scr", std::string("1"));
    dir.Write("A02.SCR", std::string("12"));
    // "*.scr" itself matches a name that begins with a dot (".scr" in the table below), so leaving
    // this file out is the search's own rule.
    dir.Write(".hidden.scr", std::string("x"));
    dir.Write("a01.scrx", std::string("x"));
    dir.Write("a01.mes", std::string("x"));
    // The folder and the link have matching names too; they must be dropped for what they are, not
    // for how they are called.
    fs::create_directory(dir / "folder.scr");
    fs::create_symlink(dir / "a01.scr", dir / "link.scr");

    const std::vector<DirEntry> found = SearchDirectory(dir.path(), "*.scr");
    ASSERT_EQ(found.size(), 3u);
    // Names sort by character code, capitals first: without regard to case, a01.scr would come
    // before A02.SCR.
    EXPECT_EQ(found[0].name, "A02.SCR");
    EXPECT_EQ(found[0].size, 2u);
    EXPECT_EQ(found[1].name, "a01.scr");
    EXPECT_EQ(found[2].name, "b01.scr");
    EXPECT_EQ(found[2].size, 5u);
    EXPECT_EQ(SearchDirectory(dir.path(), "a01.mes").size(), 1u);
}

TEST(SearchDirectory, AMissingDirectoryIsAnError)
{
    TempDir dir;
    EXPECT_THROW(SearchDirectory(dir / "gone", "*.scr"), IoError);
}

TEST(MatchesPattern, FollowsWildcards)
{
    // Case is ignored, "*" may stand for nothing or for text with dots in it, and the pattern must
    // cover the whole name, so "a01.scr.bak" fails "*.scr".
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a01.scr", "*.scr", true},   {"a01.SCR", "*.scr", true},   {"a.b.scr", "*.scr", true},
        {".scr", "*.scr", true},      {"a01.sc", "*.scr", false},   {"a01.scr.bak", "*.scr", false},
        {"a01.scr", "a0?.scr", true}, {"a01.scr", "a01.scr", true}, {"a01.scr", "b01.scr", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(WriteWholeFile, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    TempDir dir;
    // Longer than the new content on purpose: writing "new" over it without cutting the file would
    // leave "new content, longer".
    dir.Write("a.htm", std::string("old content, longer"));
    ::chmod((dir / "a.htm").c_str(), 0640);
    WriteWholeFile(dir / "a.htm", AsBytes("new"));
    EXPECT_EQ(dir.ReadText("a.htm"), "new");
    EXPECT_EQ(fs::status(dir / "a.htm").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);
}

TEST(WriteWholeFile, AFailedWriteLeavesTheOldFileWholeAndNamesTheFile)
{
    TempDir dir;
    // A folder in the target's place makes the write fail even for root, whom file permissions
    // would not stop.
    fs::create_directory(dir / "page.htm");
    try {
        WriteWholeFile(dir / "page.htm", AsBytes("x"));
        FAIL() << "writing over a folder must fail";
    } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find("page.htm"), std::string::npos);
    }
    EXPECT_THROW(WriteWholeFile(dir / "missing" / "a.htm", AsBytes("x")), IoError);
}

TEST(ReadWholeFile, RefusesAFileLargerThanTheLimit)
{
    TempDir dir;
    dir.Write("big.scr", Bytes(11, 0));
    // The limit itself is still allowed: 11 bytes pass a limit of 11 and fail one of 10.
    EXPECT_EQ(ReadWholeFile(dir / "big.scr", 11).size(), 11u);
    try {
        ReadWholeFile(dir / "big.scr", 10);
        FAIL() << "a file over the limit must be refused";
    } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find("big.scr"), std::string::npos);
    }
    EXPECT_THROW(ReadWholeFile(dir / "none.scr"), IoError);
}

TEST(FileNames, BareNamesAndExtensions)
{
    // Only the exact names "." and ".." are refused for their dots, so "..a" is a good name.
    for (const char* good : {"a01.scr", "message.arc", "a b.mes", "..a"}) EXPECT_TRUE(IsBareFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "../a.scr", "a/b.scr", "/etc/passwd", "a\\b.scr", "dir/"}) {
        EXPECT_FALSE(IsBareFileName(bad)) << bad;
    }
    // The dot is kept, and a name without one comes back whole.
    EXPECT_EQ(CutAfterLastDot("a.b.scr"), "a.b.");
    EXPECT_EQ(CutAfterLastDot("noext"), "noext");
    EXPECT_EQ(WithExtension("a01.scr", "mes"), "a01.mes");
}

}  // namespace
}  // namespace orvane
