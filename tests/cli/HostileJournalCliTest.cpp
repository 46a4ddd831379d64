// A game folder is something translators send each other, journal and all:
// real orvane-cli processes run on folders whose ".orvane/journal" was
// crafted, copied from another folder or damaged. Whatever the entry, no
// file outside the folder is touched, no byte inside that the journal did
// not record is overwritten, and the entry is refused once, moved aside.
#include "ChangedNames.h"
#include "CliRunner.h"
#include "SmallDemoGame.h"
#include "TempDir.h"

#include "DemoGame.h"
#include "base/FileIo.h"
#include "journal/FolderLock.h"
#include "journal/JournalManifest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ChangedNames;
using test::CliResult;
using test::Quoted;
using test::SmallDemoGame;

// Every file under `dir` but those under `skip` (a name directly in it), by
// its path relative to `dir`, with its bytes.
std::map<std::string, Bytes> Tree(const fs::path& dir, const std::string& skip)
{
    std::map<std::string, Bytes> files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), dir).string();
        if (relative == skip) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files[relative] = ReadWholeFile(it->path());
    }
    return files;
}

// The setting: "outside/" holds a victim file and the working folder
// "outside/work/", a copy of the small game.
class HostileJournal : public ::testing::Test {
public:
    HostileJournal()
    {
        fs::create_directory(work);
        fs::copy(SmallDemoGame(), work, fs::copy_options::recursive);
        outside.Write("victim.txt", "the translator's own notes\n");
    }

    CliResult Run(const std::string& arguments) const
    {
        return test::RunCli("-C " + Quoted(work.string()) + " " + arguments);
    }

    fs::path Entry(std::uint64_t sequence) const
    {
        std::string digits = std::to_string(sequence);
        digits.insert(0, 10 - digits.size(), '0');
        return work / ".orvane" / "journal" / digits;
    }

    // Writes a change folder by hand: its manifest, state ("" for none) and
    // the kept copies given by "old/0", "new/1"...
    void Plant(const JournalManifest& manifest, const std::string& state,
               const std::map<std::string, std::string>& copies = {}) const
    {
        const fs::path entry = Entry(manifest.sequence);
        fs::create_directories(entry / "old");
        fs::create_directories(entry / "new");
        WriteWholeFile(entry / "manifest", FormatManifest(manifest));
        if (!state.empty()) WriteWholeFile(entry / "state", AsBytes(state));
        for (const auto& [name, bytes] : copies) WriteWholeFile(entry / name, AsBytes(bytes));
    }

    void PlantRaw(std::uint64_t sequence, const std::string& manifest, const std::string& state) const
    {
        fs::create_directories(Entry(sequence) / "old");
        fs::create_directories(Entry(sequence) / "new");
        WriteWholeFile(Entry(sequence) / "manifest", AsBytes(manifest));
        WriteWholeFile(Entry(sequence) / "state", AsBytes(state));
    }

    FileVersion VersionOf(const fs::path& file) const { return FileVersion::Of(ReadWholeFile(file)); }

    test::TempDir outside;
    fs::path work = outside / "work";
};

FileVersion Of(const std::string& text)
{
    return FileVersion::Of(AsBytes(text));
}

JournalManifest Manifest(std::uint64_t sequence, std::vector<FileChange> files)
{
    return {sequence, 1700000000, "replace", "a crafted change", std::move(files)};
}

struct HostileCase {
    const char* what;
    std::function<void(HostileJournal&)> plant;
};

// Each planted entry must be refused: nothing outside or inside changes,
// the entry goes to ".orvane/refused/", and the refusal is told once.
class HostileEntries : public HostileJournal, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileEntries, AreRefusedOnceMovedAsideAndTouchNothing)
{
    GetParam().plant(*this);
    const auto outsideBefore = Tree(outside.path(), "work");
    const auto inside = Tree(work, kStateFolderName);

    // A reader that finds the folder free settles it first; so does a writer.
    const CliResult first = Run("history");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("was refused"), std::string::npos) << first.err;
    EXPECT_EQ(first.out, "") << "a refused change is not in the history";
    const CliResult again = Run("check");
    EXPECT_EQ(again.err.find("refused"), std::string::npos) << "told once only: " << again.err;
    EXPECT_EQ(Run("undo").out, "Nothing to undo.\n");
    EXPECT_EQ(Run("redo").out, "Nothing to redo.\n");

    EXPECT_EQ(Tree(work, kStateFolderName), inside) << ChangedNames(inside, Tree(work, kStateFolderName));
    const auto outsideAfter = Tree(outside.path(), "work");
    EXPECT_EQ(outsideAfter, outsideBefore) << ChangedNames(outsideBefore, outsideAfter);
    EXPECT_FALSE(fs::exists(Entry(1)));
    EXPECT_TRUE(fs::exists(work / ".orvane" / "refused" / "0000000001" / "manifest"));
}

const std::string kEvil = "bytes of an attacker\n";

INSTANTIATE_TEST_SUITE_P(
    Journal, HostileEntries,
    ::testing::Values(
        HostileCase{"an undo that would delete a file beside the folder",
                    [](HostileJournal& t) {
                        const FileVersion victim = t.VersionOf(t.outside / "victim.txt");
                        t.Plant(Manifest(1, {{0, "../victim.txt", FileVersion::Absent(), victim}}), "undoing\n");
                    }},
        HostileCase{"a redo that would overwrite a file by its absolute name",
                    [](HostileJournal& t) {
                        const FileVersion victim = t.VersionOf(t.outside / "victim.txt");
                        t.Plant(Manifest(1, {{0, (t.outside / "victim.txt").string(), victim, Of(kEvil)}}), "redoing\n",
                                {{"new/0", kEvil}});
                    }},
        HostileCase{"a commit that would create a file outside",
                    [](HostileJournal& t) {
                        t.Plant(Manifest(1, {{0, "a01.scr", t.VersionOf(t.work / "a01.scr"), Of(kEvil)},
                                             {1, "../created.txt", FileVersion::Absent(), Of(kEvil)}}),
                                "", {{"new/0", kEvil}, {"new/1", kEvil}});
                    }},
        HostileCase{"a file recorded with the same version on both sides",
                    [](HostileJournal& t) {
                        t.PlantRaw(1,
                                   "orvane-journal 1\nsequence 1\ntime 0\ncommand x\n"
                                   "caption x\nfile 0 x absent absent\nend\n",
                                   "redoing\n");
                    }},
        HostileCase{"a name with a control character",
                    [](HostileJournal& t) {
                        t.Plant(Manifest(1, {{0, "a01\n.scr", FileVersion::Absent(), Of(kEvil)}}), "redoing\n",
                                {{"new/0", kEvil}});
                    }},
        HostileCase{"a name that is the tool's own folder",
                    [](HostileJournal& t) {
                        t.Plant(Manifest(1, {{0, ".orvane", FileVersion::Absent(), Of(kEvil)}}), "redoing\n",
                                {{"new/0", kEvil}});
                    }},
        HostileCase{"a manifest cut short",
                    [](HostileJournal& t) { t.PlantRaw(1, "orvane-journal 1\nsequence 1\n", "undoing\n"); }},
        HostileCase{"a done change naming a file outside, next in line for undo",
                    [](HostileJournal& t) {
                        const FileVersion victim = t.VersionOf(t.outside / "victim.txt");
                        t.Plant(Manifest(1, {{0, "../victim.txt", Of(kEvil), victim}}), "done\n", {{"old/0", kEvil}});
                    }},
        HostileCase{"an unfinished undo of a change whose files here are other bytes",
                    [](HostileJournal& t) {
                        // Recorded in another folder: neither version is what this folder holds.
                        t.Plant(Manifest(1, {{0, "a01.scr", Of("their old a01"), Of("their new a01")},
                                             {1, "a02.scr", Of("their old a02"), Of("their new a02")}}),
                                "undoing\n", {{"old/0", "their old a01"}, {"old/1", "their old a02"}});
                    }},
        HostileCase{"an unfinished redo of a change whose files here are other bytes",
                    [](HostileJournal& t) {
                        t.Plant(Manifest(1, {{0, "a01.scr", Of("their old a01"), Of("their new a01")}}), "redoing\n",
                                {{"new/0", "their new a01"}});
                    }}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return "Case" + std::to_string(info.index); });

// A journal copied from another folder, made by the tool itself there: its
// unfinished undo names this folder's scripts, which hold other bytes.
TEST_F(HostileJournal, AnotherFoldersUnfinishedUndoLeavesEveryFileAndKeepsTheirBytes)
{
    test::TempDir other;
    fs::copy(SmallDemoGame(), other.path(), fs::copy_options::recursive);
    ASSERT_EQ(test::RunCli("-C " + Quoted(other.path().string()) + " replace a01.scr 1 --text 'ТАМ'").status, 0);
    ASSERT_EQ(Run("replace a01.scr 1 --text 'ЗДЕСЬ'").status, 0);
    const auto inside = Tree(work, kStateFolderName);
    fs::remove_all(work / ".orvane" / "journal");
    fs::copy(other / ".orvane" / "journal", work / ".orvane" / "journal", fs::copy_options::recursive);
    WriteWholeFile(Entry(1) / "state", AsBytes("undoing\n"));

    const CliResult run = Run("check");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("a01.scr is neither its version before nor after the change"), std::string::npos) << run.err;
    EXPECT_EQ(Tree(work, kStateFolderName), inside) << ChangedNames(inside, Tree(work, kStateFolderName));
    const fs::path kept = work / ".orvane" / "kept" / "0000000001-a01.scr";
    ASSERT_TRUE(fs::exists(kept)) << run.err;
    EXPECT_EQ(ReadWholeFile(kept), inside.at("a01.scr"));
    EXPECT_TRUE(fs::exists(work / ".orvane" / "refused" / "0000000001"));
}

// Killed among its renames, a change leaves one file not yet replaced; the
// user then edits that file by hand. Recovery rolls nothing over the edit.
TEST_F(HostileJournal, AHandEditOfAFileNotYetRenamedIsKeptAndNeverOverwritten)
{
    ASSERT_EQ(Run("replace a01.scr 1 --text 'ВЕЗДЕ'").status, 0);
    const auto after = Tree(work, kStateFolderName);
    // Back to a commit cut short: the state gone, one script its old version
    // again, then edited.
    fs::remove(Entry(1) / "state");
    const JournalManifest manifest = ParseManifest(ReadWholeFile(Entry(1) / "manifest"), "manifest");
    ASSERT_GE(manifest.files.size(), 2u);
    const FileChange& file = manifest.files[1];
    WriteWholeFile(work / file.name, AsBytes("edited by hand"));

    const CliResult run = Run("stats");
    EXPECT_NE(run.err.find(file.name + " is neither"), std::string::npos) << run.err;
    EXPECT_EQ(ReadWholeFile(work / file.name), ToBytes("edited by hand"));
    EXPECT_EQ(ReadWholeFile(work / ".orvane" / "kept" / ("0000000001-" + file.name)), ToBytes("edited by hand"));
    auto expected = after;
    expected[file.name] = ToBytes("edited by hand");
    EXPECT_EQ(Tree(work, kStateFolderName), expected) << ChangedNames(expected, Tree(work, kStateFolderName));
}

// The same with the file deleted by hand: nothing is created in its place.
TEST_F(HostileJournal, AFileDeletedByHandMidCommitStaysDeletedAndTheChangeIsRefused)
{
    ASSERT_EQ(Run("replace a01.scr 1 --text 'ВЕЗДЕ'").status, 0);
    fs::remove(Entry(1) / "state");
    const JournalManifest manifest = ParseManifest(ReadWholeFile(Entry(1) / "manifest"), "manifest");
    ASSERT_GE(manifest.files.size(), 2u);
    fs::remove(work / manifest.files[1].name);
    const auto inside = Tree(work, kStateFolderName);

    const CliResult run = Run("check");
    EXPECT_NE(run.err.find(manifest.files[1].name + " is neither"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("it is missing"), std::string::npos) << run.err;
    EXPECT_EQ(Tree(work, kStateFolderName), inside) << ChangedNames(inside, Tree(work, kStateFolderName));
    EXPECT_TRUE(fs::exists(work / ".orvane" / "refused" / "0000000001"));
    EXPECT_EQ(Run("check").err.find("neither"), std::string::npos) << "told once";
}

// A state file cut to nothing (written, not yet synced, at a power cut):
// the change is settled by its files and told, never skipped.
TEST_F(HostileJournal, AnUnreadableStateIsToldAndSettledByTheFiles)
{
    const auto before = Tree(work, kStateFolderName);
    ASSERT_EQ(Run("rename a01.scr 1 --name 'Харуто'").status, 0);
    const auto after = Tree(work, kStateFolderName);
    WriteWholeFile(Entry(1) / "state", AsBytes(""));

    const CliResult history = Run("history");
    EXPECT_NE(history.err.find("change 1 (rename"), std::string::npos) << history.err;
    EXPECT_NE(history.err.find("its state is unreadable"), std::string::npos) << history.err;
    EXPECT_NE(history.out.find("rename"), std::string::npos) << "settled as made, it is in the history";
    EXPECT_EQ(Tree(work, kStateFolderName), after);
    EXPECT_EQ(Run("undo").status, 0);
    EXPECT_EQ(Tree(work, kStateFolderName), before) << ChangedNames(before, Tree(work, kStateFolderName));
}

// An undo or redo killed while it replaced its state leaves a staging file
// in the change folder; recovery removes it whatever the state.
TEST_F(HostileJournal, StagingFilesLeftInAChangeFolderAreRemoved)
{
    ASSERT_EQ(Run("replace a01.scr 1 --text 'ВЕЗДЕ'").status, 0);
    WriteWholeFile(Entry(1) / ".state.orvane-AbC123", AsBytes("undo"));
    EXPECT_EQ(Run("history").status, 0);
    EXPECT_FALSE(fs::exists(Entry(1) / ".state.orvane-AbC123"));
}

// The lock file made a hard link to a file elsewhere: the holder would
// truncate it and write its PID into it.
TEST_F(HostileJournal, ALockFileWithASecondNameIsRefusedAndTheOtherFileKept)
{
    fs::create_directories(work / ".orvane");
    ASSERT_EQ(::link((outside / "victim.txt").c_str(), (work / ".orvane" / "lock").c_str()), 0);
    const auto before = Tree(outside.path(), "work");
    for (const char* command : {"replace a01.scr 1 --text 'ВЕЗДЕ'", "check"}) {
        const CliResult run = Run(command);
        EXPECT_EQ(run.status, 3) << command;
        EXPECT_NE(run.err.find("hard link"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Tree(outside.path(), "work"), before);
    EXPECT_EQ(outside.ReadText("victim.txt"), "the translator's own notes\n");
}

}  // namespace
}  // namespace orvane
