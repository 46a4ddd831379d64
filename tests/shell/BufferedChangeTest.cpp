/*
 * Tests a file store that keeps writes in memory over another store until Flush. The fixture puts
 * CountingFiles between the change and a real temporary directory, so a test can see both what the
 * change reports and what has reached the disk. Savepoints are opened inside such a change and
 * either dropped or kept before the flush.
 */
#include "shell/BufferedChange.h"

#include "TempDir.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// The disk below, with every write it is handed counted.
class CountingFiles : public FileStore {
public:
    Bytes Read(const fs::path& file, std::size_t limit) const override
    {
        ++reads;
        return disk.Read(file, limit);
    }
    void Write(const fs::path& file, ByteView bytes) override
    {
        writes.push_back(file.filename().string());
        disk.Write(file, bytes);
    }
    bool CanOpenForReading(const fs::path& file) const override { return disk.CanOpenForReading(file); }

    DirectFiles disk;
    // Mutable because Read is const and still has to count.
    mutable int reads = 0;
    std::vector<std::string> writes;
};

class BufferedChangeTest : public ::testing::Test {
protected:
    BufferedChangeTest()
    {
        // Written straight to the directory and not through the counting store, so both counters
        // start at zero.
        dir.Write("a.scr", std::string("old a"));
        dir.Write("b.scr", std::string("old b"));
    }

    std::string ReadText(const std::string& name) const
    {
        const Bytes bytes = change.Read(dir / name);
        return std::string(bytes.begin(), bytes.end());
    }

    std::vector<std::string> Listed(std::string_view pattern) const
    {
        std::vector<std::string> names;
        for (const DirEntry& entry : change.Search(pattern)) names.push_back(entry.name);
        return names;
    }

    test::TempDir dir;
    CountingFiles below;
    // Declared last because it refers to below and its search uses dir; members are built in this
    // order and destroyed in reverse.
    BufferedChange change{below, dir.path(), [this](std::string_view p) { return SearchDirectory(dir.path(), p); }};
};

TEST_F(BufferedChangeTest, EachFileIsReadOnceAndWrittenOnceAtTheFlushWithItsLastBytes)
{
    const char* versions[] = {"old a", "a1", "a2", "a3", "a4"};
    for (int i = 0; i < 4; ++i) {
        // Round i must read what round i - 1 wrote, though the disk still holds "old a".
        EXPECT_EQ(ReadText("a.scr"), versions[i]);
        change.Write(dir / "a.scr", AsBytes(versions[i + 1]));
    }
    // Only the first of the four reads went to the store below; the rest were answered from
    // memory.
    EXPECT_EQ(below.reads, 1);
    EXPECT_TRUE(below.writes.empty());
    EXPECT_EQ(dir.ReadText("a.scr"), "old a");
    EXPECT_EQ(change.Flush(), 1u);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(below.writes, (std::vector<std::string>{"a.scr"}));
    EXPECT_EQ(dir.ReadText("a.scr"), "a4");
    EXPECT_EQ(ReadText("a.scr"), "a4");
}

TEST_F(BufferedChangeTest, ADroppedStepLeavesNothingAndAKeptOneJoinsTheWhole)
{
    change.Write(dir / "a.scr", AsBytes("kept a"));
    change.OpenSavepoint();
    change.Write(dir / "a.scr", AsBytes("dropped a"));
    change.Write(dir / "new.scr", AsBytes("dropped new"));
    EXPECT_EQ(ReadText("a.scr"), "dropped a");
    EXPECT_EQ(Listed("*.scr"), (std::vector<std::string>{"a.scr", "b.scr", "new.scr"}));
    // Goes back to the state at OpenSavepoint, not to the disk: "kept a" was written earlier, is
    // still unflushed and survives.
    change.DropSavepoint();
    EXPECT_EQ(ReadText("a.scr"), "kept a");
    EXPECT_FALSE(change.CanOpenForReading(dir / "new.scr"));
    EXPECT_EQ(Listed("*.scr"), (std::vector<std::string>{"a.scr", "b.scr"}));

    change.OpenSavepoint();
    change.Write(dir / "b.scr", AsBytes("step b"));
    change.KeepSavepoint();
    change.Flush();
    EXPECT_EQ(dir.ReadText("a.scr"), "kept a");
    EXPECT_EQ(dir.ReadText("b.scr"), "step b");
    EXPECT_FALSE(dir.Exists("new.scr"));
}

TEST_F(BufferedChangeTest, AFileItCreatedIsListedAndAMissingOneStaysAnErrorOfTheStoreBelow)
{
    change.Write(dir / "c.scr", AsBytes("c"));
    EXPECT_EQ(Listed("*.scr"), (std::vector<std::string>{"a.scr", "b.scr", "c.scr"}));
    EXPECT_EQ(Listed("*.htm"), std::vector<std::string>{});
    EXPECT_THROW(change.Read(dir / "gone.scr"), IoError);
    // The limit holds for buffered bytes too: c.scr has one byte, above a limit of 0, and is not
    // yet on disk.
    EXPECT_THROW(change.Read(dir / "c.scr", 0), InputError);
}

}  // namespace
}  // namespace orvane
