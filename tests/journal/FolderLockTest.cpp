// The folder lock between real processes: it serialises them, a refused
// process learns who holds it, and it dies with its holder.
#include "JournalSupport.h"
#include "TempDir.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "journal/FolderLock.h"
#include "journal/Transaction.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace orvane {
namespace {

using test::ExitedWith;
using test::KilledBySigkill;
using test::Pipe;
using test::StartChild;
using test::TempDir;
using test::WaitFor;
namespace fs = std::filesystem;

TEST(FolderLock, ATryLockWhileAnotherProcessHoldsItFailsAndNamesTheHolder)
{
    TempDir dir;
    // The child inherits this open file through the fork, but its own TryLock is still expected to
    // be refused. Its copy of `held` is not destroyed, because StartChild leaves through _exit, so
    // the parent's lock and pid stay in place.
    const std::optional<FolderLock> held = FolderLock::TryLock(dir.path());
    ASSERT_TRUE(held);
    Pipe pipe;
    const pid_t child = StartChild([&] {
        pid_t holder = 0;
        const std::optional<FolderLock> refused = FolderLock::TryLock(dir.path(), &holder);
        // Sends "locked" if the lock was wrongly granted, so the comparison with the parent's pid
        // fails with a readable text.
        pipe.Say(refused ? "locked" : std::to_string(holder));
        return 0;
    });
    EXPECT_EQ(pipe.Hear(), std::to_string(::getpid()));
    EXPECT_TRUE(ExitedWith(WaitFor(child), 0));
}

TEST(FolderLock, AWaitingProcessIsToldOnceAndGetsTheLockWhenItIsReleased)
{
    TempDir dir;
    // One pipe for each direction. Both processes keep both ends open, so with a single pipe a
    // process could read back its own line.
    Pipe go;
    Pipe pipe;
    // The child is started before the lock is taken: a child forked while
    // it is held would share it (flock belongs to the open file).
    const pid_t child = StartChild([&] {
        if (go.Hear() != "go") return 1;
        int calls = 0;
        // The callback speaks before the wait ends, and the parent releases the lock only after
        // hearing it. That fixes the order without sleeps: the child has surely met a held lock
        // before it gets it.
        const FolderLock lock = FolderLock::Lock(dir.path(), [&](pid_t holder) {
            ++calls;
            pipe.Say("waiting for " + std::to_string(holder));
        });
        pipe.Say("got it after " + std::to_string(calls) + " call");
        return 0;
    });
    std::optional<FolderLock> held = FolderLock::TryLock(dir.path());
    ASSERT_TRUE(held);
    go.Say("go");
    EXPECT_EQ(pipe.Hear(), "waiting for " + std::to_string(::getpid()));
    held.reset();
    EXPECT_EQ(pipe.Hear(), "got it after 1 call");
    EXPECT_TRUE(ExitedWith(WaitFor(child), 0));

    int calls = 0;
    const FolderLock free = FolderLock::Lock(dir.path(), [&](pid_t) { ++calls; });
    EXPECT_EQ(calls, 0) << "a free lock is taken without a word";
}

TEST(FolderLock, SerialisesTwoProcessesThatReadAndWriteTheSameFile)
{
    // Each process adds one to a counter, many times: read, then write a
    // changed copy. Without the lock both read the same value and one
    // update is lost.
    TempDir dir;
    dir.Write("counter", std::string("0"));
    // Two processes with 150 rounds each must bring the counter to 300. The lock is taken anew in
    // each round, so the two can alternate and the read and the write stay together under one
    // lock.
    constexpr int kRounds = 150;
    const auto count = [&] {
        for (int i = 0; i < kRounds; ++i) {
            const FolderLock lock = FolderLock::Lock(dir.path());
            const int value = std::stoi(ToString(ReadWholeFile(dir / "counter")));
            WriteWholeFile(dir / "counter", AsBytes(std::to_string(value + 1)));
        }
        return 0;
    };
    const pid_t first = StartChild(count);
    const pid_t second = StartChild(count);
    EXPECT_TRUE(ExitedWith(WaitFor(first), 0));
    EXPECT_TRUE(ExitedWith(WaitFor(second), 0));
    EXPECT_EQ(dir.ReadText("counter"), std::to_string(2 * kRounds));
}

TEST(FolderLock, DiesWithAProcessKilledWhileHoldingIt)
{
    TempDir dir;
    Pipe pipe;
    const pid_t child = StartChild([&] {
        const FolderLock lock = FolderLock::Lock(dir.path());
        // Said only once the lock is held, so the parent's TryLock below cannot come too early.
        pipe.Say("holding");
        ::pause();
        return 0;
    });
    ASSERT_EQ(pipe.Hear(), "holding");
    pid_t holder = 0;
    EXPECT_FALSE(FolderLock::TryLock(dir.path(), &holder));
    EXPECT_EQ(holder, child);
    ::kill(child, SIGKILL);
    // Waiting first makes sure that the process is gone and its files are closed. SIGKILL gave it
    // no chance to clear its pid, so the next TryLock must succeed in spite of any text left in
    // the lock file.
    EXPECT_TRUE(KilledBySigkill(WaitFor(child)));
    EXPECT_TRUE(FolderLock::TryLock(dir.path()));
}

TEST(FolderLock, TheHolderWritesItsPidAndClearsItOnRelease)
{
    TempDir dir;
    {
        // For a process 4321 the file reads "4321" and a newline while the lock is held. The inner
        // block ends the lock's life, and the text must then be empty.
        const std::optional<FolderLock> lock = FolderLock::TryLock(dir.path());
        ASSERT_TRUE(lock);
        EXPECT_EQ(dir.ReadText(".orvane/lock"), std::to_string(::getpid()) + "\n");
        EXPECT_EQ(lock->folder(), dir.path());
    }
    EXPECT_EQ(dir.ReadText(".orvane/lock"), "");
}

TEST(FolderLock, RefusesAStateFolderOrLockThatIsALink)
{
    {
        TempDir dir;
        TempDir elsewhere;
        fs::create_directory_symlink(elsewhere.path(), dir / ".orvane");
        EXPECT_THROW(FolderLock::TryLock(dir.path()), InputError);
        // A refusal after something had been created through the link would be too late, so the
        // folder behind it must still be empty.
        EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    }
    {
        TempDir dir;
        fs::create_directory(dir / ".orvane");
        dir.Write("secret", std::string("x"));
        fs::create_symlink(dir / "secret", dir / ".orvane" / "lock");
        EXPECT_THROW(FolderLock::TryLock(dir.path()), InputError);
        // Taking the lock writes a pid into the lock file. Through this link that would overwrite
        // "secret", so its text must be unchanged.
        EXPECT_EQ(dir.ReadText("secret"), "x");
    }
}

}  // namespace
}  // namespace orvane
