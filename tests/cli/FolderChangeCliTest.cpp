// Real processes at once on one folder: the folder lock, lost updates, kills
// in the middle of a batch, and undo and redo on the demo game.
#include "ChangedNames.h"
#include "CliRunner.h"
#include "TempDir.h"

#include "DemoGame.h"
#include "base/FileIo.h"
#include "base/RegularFile.h"
#include "journal/FolderLock.h"
#include "journal/JournalManifest.h"
#include "journal/JournalRecovery.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ChangedNames;
using test::Quoted;
// Every file of the folder but the tool's own state folder: its name, and
// its size and hash (so that a failure names the files, not their bytes).
using Snapshot = std::map<std::string, std::string>;

// An added or missing file makes two snapshots differ just as changed contents do. The state
// folder is left out because the tool's own records may differ while the game files are the same.
// Only the direct entries of `dir` are read, not those of subfolders.
Snapshot Files(const fs::path& dir)
{
    Snapshot files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == kStateFolderName) continue;
        const FileVersion version = FileVersion::Of(ReadWholeFile(entry.path()));
        files[name] = std::to_string(version.size) + ":" + std::to_string(version.hash);
    }
    return files;
}

// A copy of a prepared folder, state folder included.
void CopyFolder(const fs::path& from, const fs::path& to)
{
    // The target may exist already, as a new TempDir does. Files of the same name are overwritten;
    // others in `to` stay.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// orvane-cli started in the background, its stderr kept in `err`; Finish()
// waits for it and gives its exit status.
class Background {
public:
    // The words reach the process without a shell, so they must not be quoted, unlike the
    // arguments of Run. Stdout is dropped. Stderr is truncated first, so a path used for several
    // runs shows the latest one alone.
    Background(const std::vector<std::string>& words, const fs::path& err)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> all = {ORVANE_CLI};
        all.insert(all.end(), words.begin(), words.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of `all`, which must be complete by now: adding a
        // word later could move them. The null pointer that follows ends the list, as posix_spawn
        // requires.
        for (std::string& word : all) argv.push_back(word.data());
        argv.push_back(nullptr);
        // With no process started, -1 makes Finish return -1 and the destructor do nothing.
        if (posix_spawn(&pid_, ORVANE_CLI, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // A test that stops early at a failed ASSERT leaves no process behind that could still wait
    // for the folder or write into it.
    ~Background()
    {
        if (pid_ > 0) Kill();
    }

    int Finish()
    {
        int raw = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &raw, 0) != pid_) return -1;
        // The process has been reaped and the system may give its id to another one, so the
        // destructor must no longer signal it.
        pid_ = -1;
        // A process ended by a signal has no exit status; -1 equals no status a test expects.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    void Kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

std::string ReadText(const fs::path& file)
{
    // A file that does not exist yet reads as empty, so AwaitText can start polling before the
    // child has written anything.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits (as long as it takes) until the file holds `text`.
void AwaitText(const fs::path& file, const std::string& text)
{
    while (ReadText(file).find(text) == std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search moves on by one character, so overlapping matches count too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The demo game, once, for every test that copies it.
const fs::path& DemoGameFolder()
{
    // Built at the first call and not destroyed afterwards, so the returned reference stays valid
    // for every later test. Callers may only copy from this folder: a change in it would alter the
    // starting point of the tests that follow.
    static const test::TempDir* const kDemo = [] {
        auto* dir = new test::TempDir;
        demo::WriteDemoGame(dir->path());
        return dir;
    }();
    return kDemo->path();
}

class FolderChangeCli : public ::testing::Test {
protected:
    FolderChangeCli() { CopyFolder(DemoGameFolder(), dir.path()); }

    test::CliResult Run(const std::string& arguments)
    {
        return test::RunCli("-C " + Quoted(dir.path().string()) + " " + arguments);
    }
    // The words of a run with --wait in the test's folder.
    std::vector<std::string> Words(const std::vector<std::string>& words) const
    {
        // With --wait the command waits for the lock, where the same command started by Run exits
        // with 4.
        std::vector<std::string> all = {"--wait", "-C", dir.path().string()};
        all.insert(all.end(), words.begin(), words.end());
        return all;
    }

    test::TempDir dir;
    // Stderr files go here, outside `dir`, so that they do not show up in snapshots of the game.
    test::TempDir scratch;
};

// Readers too: while a writer holds the folder it may be half changed.
TEST_F(FolderChangeCli, EveryCommandIsRefusedWithStatus4NamingTheHolderWhileAWriterHoldsTheFolder)
{
    const Snapshot before = Files(dir.path());
    {
        // The lock belongs to the test process, so each refusal must name the test's own pid. It
        // ends with this block.
        const FolderLock held = FolderLock::Lock(dir.path());
        for (const std::string command :
             {"replace a01.scr 5 --text 'ИЗМЕНЕНО' --only-this", "rename a01.scr 1 --name X",
              "pack --small --mes --arc", "extract", "unpack", "pages", "undo", "redo", "check", "history",
              "list a01.scr", "stats", "find x", "qa", "export --po", "original"}) {
            const test::CliResult refused = Run(command);
            EXPECT_EQ(refused.status, 4) << command;
            EXPECT_NE(
                refused.err.find("another Orvane (pid " + std::to_string(::getpid()) + ") is changing this folder"),
                std::string::npos)
                << command << ": " << refused.err;
        }
    }
    EXPECT_EQ(Files(dir.path()), before);
}

// With --wait a reader waits for the writer, then reads the folder as the
// writer left it.
TEST_F(FolderChangeCli, WithWaitAReaderWaitsForTheWriterAndReadsWhatItLeft)
{
    std::optional<FolderLock> held = FolderLock::Lock(dir.path());
    Background waiting(Words({"check"}), scratch / "err");
    // The release has to come after this. If the lock were freed before the child reported that it
    // waits, the child could run straight through and the test would prove nothing. Holding the
    // lock in an optional lets reset() free it at the chosen moment.
    AwaitText(scratch / "err", "waiting");
    held.reset();
    EXPECT_EQ(waiting.Finish(), 0) << ReadText(scratch / "err");
    EXPECT_EQ(Count(ReadText(scratch / "err"), "is changing this folder; waiting"), 1u);
}

// Readers share the lock: one holding it keeps no other reader out, but
// keeps a writer out until it is done.
TEST_F(FolderChangeCli, ReadersShareTheFolderAndAWriterWaitsForThem)
{
    std::optional<FolderLock> reader = FolderLock::TryLockShared(dir.path());
    ASSERT_TRUE(reader);
    EXPECT_EQ(Run("check").status, 0);
    EXPECT_EQ(Run("history").status, 0);
    // The same shared lock that let check and history through stops a writer: without --wait it is
    // refused, and with --wait it goes on once the reader is done.
    EXPECT_EQ(Run("replace a01.scr 5 --text 'ИЗМЕНЕНО' --only-this").status, 4);
    Background waiting(Words({"replace", "a01.scr", "5", "--text", "ИЗМЕНЕНО", "--only-this"}), scratch / "err");
    AwaitText(scratch / "err", "waiting");
    reader.reset();
    EXPECT_EQ(waiting.Finish(), 0) << ReadText(scratch / "err");
}

TEST_F(FolderChangeCli, WithWaitACommandSaysOnceThatItWaitsAndRunsWhenTheLockIsFree)
{
    std::optional<FolderLock> held = FolderLock::Lock(dir.path());
    Background waiting(Words({"replace", "a01.scr", "5", "--text", "ИЗМЕНЕНО", "--only-this"}), scratch / "err");
    AwaitText(scratch / "err", "waiting");
    held.reset();
    EXPECT_EQ(waiting.Finish(), 0);
    const std::string err = ReadText(scratch / "err");
    EXPECT_EQ(Count(err, "another Orvane (pid " + std::to_string(::getpid()) + ") is changing this folder; waiting"),
              1u)
        << err;
    // A record has its script's name on a line of its own, so one match means the change was
    // logged once and not repeated after the wait.
    EXPECT_EQ(Count(ReadText(dir / "update.log"), "a01.scr\r\n"), 1u);
}

// Both processes read a01.scr before either takes the lock (the test holds
// it); each then changes its own line of the script as it is after the
// other's change: both changes and both records survive.
TEST_F(FolderChangeCli, TwoOnlyThisChangesOfOneScriptMadeAtOnceBothSurvive)
{
    std::optional<FolderLock> held = FolderLock::Lock(dir.path());
    Background first(Words({"replace", "a01.scr", "5", "--text", "ПЕРВЫЙ", "--only-this"}), scratch / "err1");
    Background second(Words({"replace", "a01.scr", "7", "--text", "ВТОРОЙ", "--only-this"}), scratch / "err2");
    // Both must be waiting before the release. Otherwise one could finish before the other had
    // started, and the two changes would not meet.
    AwaitText(scratch / "err1", "waiting");
    AwaitText(scratch / "err2", "waiting");
    held.reset();
    EXPECT_EQ(first.Finish(), 0) << ReadText(scratch / "err1");
    EXPECT_EQ(second.Finish(), 0) << ReadText(scratch / "err2");

    const test::CliResult listed = Run("list a01.scr");
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = listed.out.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(listed.out.substr(at, end - at));
    }
    ASSERT_GT(lines.size(), 7u);
    const auto ends = [](const std::string& line, const std::string& tail) {
        return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(ends(lines[4], "\xcf\xc5\xd0\xc2\xdb\xc9")) << lines[4];  // ПЕРВЫЙ in Windows-1251
    EXPECT_TRUE(ends(lines[6], "\xc2\xd2\xce\xd0\xce\xc9")) << lines[6];  // ВТОРОЙ
    EXPECT_EQ(Count(ReadText(dir / "update.log"), "a01.scr\r\n"), 2u);
    EXPECT_EQ(Run("check").status, 0);
}

TEST_F(FolderChangeCli, TwentyParallelOnlyThisReplacesKeepTwentyRecords)
{
    const std::vector<std::string> names = demo::DemoScriptNames();
    // Held by pointer because a growing vector would copy Background objects, and destroying an
    // old copy would kill the process that the new one still refers to.
    std::vector<std::unique_ptr<Background>> runs;
    for (std::size_t i = 0; i < 20; ++i) {
        // Each process edits a script of its own, so what they compete for is the folder lock and
        // the shared update.log.
        runs.push_back(
            std::make_unique<Background>(Words({"replace", names[i], "1", "--text", "ИЗМЕНЕНО", "--only-this"}),
                                         scratch / ("err" + std::to_string(i))));
    }
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i]->Finish(), 0) << ReadText(scratch / ("err" + std::to_string(i)));
    const std::string log = ReadText(dir / "update.log");
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(Count(log, names[i] + "\r\n"), 1u) << names[i];
    // A record is four lines, so 20 records make 80. The remainder is checked as well because 81 /
    // 4 also gives 20 and would hide a stray line.
    EXPECT_EQ(Count(log, "\r\n") % 4, 0u);
    EXPECT_EQ(Count(log, "\r\n") / 4, 20u);
}

// A batch command killed at some moment of its run, then recovered: the
// folder is exactly as before the command or exactly as after it.
TEST_F(FolderChangeCli, AKilledBatchIsRecoveredToExactlyBeforeOrAfter)
{
    const std::vector<std::vector<std::string>> commands = {
        {"rename", "a01.scr", "1", "--name", "Харуто"},
        {"replace", "a01.scr", "1", "--text", "ВЕЗДЕ"},
        {"pack", "--fast", "--mes", "--arc"},
    };
    const Snapshot before = Files(dir.path());
    for (const std::vector<std::string>& command : commands) {
        // The command first runs to its end in a copy, which gives the expected state after it.
        // The trials run in other copies, so the comparison holds only as long as the output does
        // not depend on the folder's path or the time.
        test::TempDir finished;
        CopyFolder(dir.path(), finished.path());
        std::vector<std::string> whole = {"-C", finished.path().string()};
        whole.insert(whole.end(), command.begin(), command.end());
        ASSERT_EQ(Background(whole, scratch / "whole").Finish(), 0) << ReadText(scratch / "whole");
        const Snapshot after = Files(finished.path());
        ASSERT_NE(after, before);

        // Short delays aim at the start of the run and long ones at its later writes or its end.
        // Each trial begins with a fresh copy of the unchanged folder.
        for (const int delay : {0, 2, 5, 10, 20, 40, 80, 160}) {
            test::TempDir trial;
            CopyFolder(dir.path(), trial.path());
            std::vector<std::string> words = {"-C", trial.path().string()};
            words.insert(words.end(), command.begin(), command.end());
            Background run(words, scratch / "killed");
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            // Kill returns only after the process is gone, so it cannot write during the recovery.
            // A run that has already ended is not reaped until here, so its id is still its own
            // and the signal changes nothing.
            run.Kill();
            // Recover is handed the folder lock, so the recovery works on a folder that no other
            // process is changing.
            Recover(FolderLock::Lock(trial.path()));
            const Snapshot now = Files(trial.path());
            EXPECT_TRUE(now == before || now == after)
                << command[0] << " killed after " << delay << " ms; from before:" << ChangedNames(before, now)
                << "; from after:" << ChangedNames(after, now);
        }
    }
}

TEST_F(FolderChangeCli, UndoAndRedoOfEveryKindOfChangeAreByteIdenticalOnTheDemoGame)
{
    // Unpack puts back the scripts the two edits changed; "pack --arc" builds
    // the archive alone, so that extract then rewrites every .mes file.
    const std::vector<std::string> changes = {
        "replace a01.scr 5 --text 'ИЗМЕНЕНО' --only-this",
        "rename a01.scr 1 --name 'Харуто'",
        "unpack",
        "replace a02.scr 3 --text 'ВЕЗДЕ'",
        "pack --fast --arc",
        "extract",
        "pages --anchors 2",
    };
    // states[0] is the folder before any change and states[k + 1] the folder after changes[k], so
    // 7 changes give 8 states.
    std::vector<Snapshot> states = {Files(dir.path())};
    for (const std::string& change : changes) {
        const test::CliResult done = Run(change);
        ASSERT_EQ(done.status, 0) << change << ": " << done.err;
        states.push_back(Files(dir.path()));
        // A change without effect would let its undo and redo pass even if they did nothing.
        ASSERT_NE(states.back(), states[states.size() - 2]) << change << " changed nothing";
    }
    // Counts k down from 6 to 0; the comparison comes before the decrement, so the unsigned k is
    // never used below zero. Undoing changes[6] must give states[6], and the last undo must give
    // states[0].
    for (std::size_t k = changes.size(); k-- > 0;) {
        const test::CliResult undone = Run("undo");
        ASSERT_EQ(undone.status, 0) << undone.err;
        EXPECT_EQ(Files(dir.path()), states[k]) << "undo of " << changes[k];
    }
    const test::CliResult nothing = Run("undo");
    EXPECT_EQ(nothing.out, "Nothing to undo.\n");
    EXPECT_EQ(nothing.status, 3) << "nothing to work on";
    // Redo number k repeats changes[k - 1] and must reach states[k], ending at states[7].
    for (std::size_t k = 1; k <= changes.size(); ++k) {
        ASSERT_EQ(Run("redo").status, 0);
        EXPECT_EQ(Files(dir.path()), states[k]) << "redo of " << changes[k - 1];
    }
    const test::CliResult none = Run("redo");
    EXPECT_EQ(none.out, "Nothing to redo.\n");
    EXPECT_EQ(none.status, 3);
}

TEST_F(FolderChangeCli, UndoRefusesNamingTheFileWhenItChangedSinceAndHistoryListsTheChanges)
{
    ASSERT_EQ(Run("rename a01.scr 1 --name 'Харуто'").status, 0);
    ASSERT_EQ(Run("replace a01.scr 5 --text 'ИЗМЕНЕНО' --only-this").status, 0);
    const test::CliResult history = Run("history");
    EXPECT_EQ(history.status, 0);
    // The expected text stops without a newline because more files may follow in the rename's
    // list. The one for the replace ends with a newline, so that change must list exactly its
    // three files.
    EXPECT_NE(history.out.find("  rename  rename Haruto → Харуто  a01.scr a01.htm a02.scr"), std::string::npos)
        << history.out;
    EXPECT_NE(history.out.find("  replace  replace in a01.scr line 5  update.log a01.scr a01.htm\n"), std::string::npos)
        << history.out;
    // The latest change, the replace, wrote this page, so undoing it would lose the edit. The
    // snapshot comparison then shows that its other files were not put back either: an undo is
    // done whole or not at all.
    dir.Write("a01.htm", std::string("edited by hand"));
    const Snapshot edited = Files(dir.path());
    const test::CliResult refused = Run("undo");
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.err.find("a01.htm"), std::string::npos) << refused.err;
    EXPECT_EQ(Files(dir.path()), edited);
}

// A named file that is a link or a FIFO is refused, naming it: no hang, no
// read of the link's target, nothing of the command written.
TEST_F(FolderChangeCli, LinksAndFifosInPlaceOfNamedFilesAreRefusedAndNothingIsWritten)
{
    test::TempDir secrets;
    secrets.Write("secret", std::string("do not copy"));
    const struct {
        const char* file;
        bool fifo;
        const char* command;
    } cases[] = {
        {"update.log", false, "replace a01.scr 5 --text 'ИЗМЕНЕНО' --only-this"},
        {"update.log", true, "replace a01.scr 5 --text 'ИЗМЕНЕНО' --only-this"},
        {"a01.scr", false, "replace a01.scr 5 --text 'ИЗМЕНЕНО' --only-this"},
        {"a01.scr", true, "replace a01.scr 5 --text 'ИЗМЕНЕНО' --only-this"},
        {"message.arc", false, "extract"},
        {"message.arc", true, "extract"},
    };
    for (const auto& c : cases) {
        // Each case destroys a file of the game, so it works on a copy of its own.
        test::TempDir game;
        CopyFolder(DemoGameFolder(), game.path());
        // The name has to be free, since mkfifo and create_symlink fail on an existing file. If
        // there is no such file, remove does nothing.
        fs::remove(game / c.file);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo((game / c.file).c_str(), 0644), 0);
        } else {
            fs::create_symlink(secrets / "secret", game / c.file);
        }
        // Files() does not suit here because it reads contents, and opening a FIFO can block until
        // a writer comes. symlink_status looks at the entry itself and not at a link's target, so
        // the planted link or FIFO is left out and the sizes of the regular files remain.
        const Snapshot before = [&] {
            Snapshot files;
            for (const fs::directory_entry& entry : fs::directory_iterator(game.path())) {
                if (entry.symlink_status().type() == fs::file_type::regular) {
                    files[entry.path().filename().string()] = std::to_string(entry.file_size());
                }
            }
            return files;
        }();
        const test::CliResult refused = test::RunCli("-C " + Quoted(game.path().string()) + " " + c.command);
        EXPECT_EQ(refused.status, 3) << c.file << (c.fifo ? " (FIFO)" : " (link)") << ": " << refused.err;
        EXPECT_NE(refused.err.find(c.file), std::string::npos) << refused.err;
        for (const auto& [name, size] : before) {
            EXPECT_EQ(std::to_string(fs::file_size(game / name)), size) << name << " after " << c.command;
        }
        // A write that went through the link would show in its target.
        EXPECT_EQ(ReadText(secrets / "secret"), "do not copy");
    }
}

}  // namespace
}  // namespace orvane
