// The file layer reads and replaces regular files only: a symbolic link,
// FIFO, device, socket or folder under a name the tool uses is refused by
// name, without following it and without hanging on it.
#include "base/RegularFile.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/PreviewPath.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace orvane {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// A read that blocks on a FIFO would hang the test run; the alarm ends the
// process instead, so a hang shows as a failure.
class HangGuard {
public:
    // SIGALRM ends the process unless it is handled. The 20 seconds cover the whole test that
    // holds the guard, not each file in it.
    HangGuard() { ::alarm(20); }
    // Cancels the pending alarm, which would otherwise strike in the middle of a later test.
    ~HangGuard() { ::alarm(0); }
    // The end of a copy would cancel the alarm while the first guard still relies on it.
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

struct SpecialFile {
    const char* kind;                                                  // as the refusal names it
    const char* name;                                                  // the name the tool is asked to use
    std::function<std::string(const TempDir&, const fs::path&)> make;  // "" or why it cannot be made here
};

std::string MakeSymlinkToSecret(const TempDir& dir, const fs::path& file)
{
    // The target is an ordinary readable file, so a read that followed the link would succeed and
    // show up as "not refused".
    dir.Write("secret", std::string("the translator's password"));
    fs::create_symlink(dir / "secret", file);
    return "";
}

std::string MakeFifo(const TempDir&, const fs::path& file)
{
    return ::mkfifo(file.c_str(), 0644) == 0 ? "" : std::string("mkfifo: ") + std::strerror(errno);
}

// Without the right to make device nodes mknod fails, and the text returned makes
// ForEachSpecialFile pass over this row instead of failing the test.
std::string MakeDevice(const TempDir&, const fs::path& file)
{
    // The null device's numbers: a character device needs root to make.
    return ::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? ""
                                                                     : std::string("mknod: ") + std::strerror(errno);
}

std::string MakeSocket(const TempDir&, const fs::path& file)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.string().size() >= sizeof(address.sun_path)) return "the socket path is too long";
    // The length check leaves room for the terminating zero: where sun_path has 108 bytes, a path
    // of 107 characters is the longest that fits.
    std::strcpy(address.sun_path, file.c_str());
    // Binding creates the socket file, and the file stays after the descriptor is closed, so the
    // tests meet a socket on which nobody listens.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    ::close(fd);
    return bound == 0 ? "" : std::string("bind: ") + std::strerror(errno);
}

std::string MakeFolder(const TempDir&, const fs::path& file)
{
    fs::create_directory(file);
    return "";
}

// The kinds are pasted into the expected messages, so they must match the wording of the refusals
// letter for letter.
const SpecialFile kSpecialFiles[] = {
    {"a symbolic link", "update.log", MakeSymlinkToSecret},
    {"a FIFO", "message.arc", MakeFifo},
    {"a FIFO", "rv.ini", MakeFifo},
    {"a FIFO", "a01.scr", MakeFifo},
    {"a FIFO", "a01.htm", MakeFifo},
    {"a device", "a02.scr", MakeDevice},
    {"a socket", "a03.scr", MakeSocket},
    {"a folder", "a04.scr", MakeFolder},
};

// Calls `check` on every special file the machine lets the test make.
void ForEachSpecialFile(const std::function<void(const TempDir&, const SpecialFile&, const fs::path&)>& check)
{
    for (const SpecialFile& special : kSpecialFiles) {
        // A new folder for each row, so that "secret" exists only in the symbolic link's row.
        TempDir dir;
        const fs::path file = dir / special.name;
        const std::string failure = special.make(dir, file);
        if (!failure.empty()) {
            std::printf("(%s cannot be made here: %s)\n", special.kind, failure.c_str());
            continue;
        }
        // Names the row in any failure reported inside `check`; it holds until this turn of the
        // loop ends.
        SCOPED_TRACE(std::string(special.kind) + " as " + special.name);
        check(dir, special, file);
    }
}

// Turns the outcome into one string, so that a single comparison checks both the type and the text
// of the refusal. Another exception gets a prefix and no exception gives "not refused", neither of
// which can equal an expected message.
std::string RefusalOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const InputError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("not an InputError: ") + error.what();
    }
    return "not refused";
}

TEST(RegularFilesOnly, AReadOfAnythingButARegularFileIsRefusedByNameWithoutHanging)
{
    HangGuard guard;
    ForEachSpecialFile([](const TempDir&, const SpecialFile& special, const fs::path& file) {
        EXPECT_EQ(RefusalOf([&] { ReadWholeFile(file); }),
                  file.string() + ": is " + special.kind + ", not a regular file; it was not read");
        // This question is answered with false, not with an exception, and it must not block on a
        // FIFO either.
        EXPECT_FALSE(CanOpenForReading(file));
    });
}

TEST(RegularFilesOnly, AWriteOverAnythingButARegularFileIsRefusedByNameAndLeavesItAsItWas)
{
    HangGuard guard;
    ForEachSpecialFile([](const TempDir& dir, const SpecialFile& special, const fs::path& file) {
        struct stat before {};
        // lstat looks at the link itself, where stat would describe the file it points to.
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        EXPECT_EQ(RefusalOf([&] { WriteWholeFile(file, AsBytes("new")); }),
                  file.string() + ": is " + special.kind + ", not a regular file; it was not replaced");
        struct stat after {};
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        // A new file moved over the name would have another inode number, so an equal one shows
        // that the old entry is still there.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (dir.Exists("secret")) {
            EXPECT_EQ(dir.ReadText("secret"), "the translator's password");
        }
        // The refusal must also leave no half-made replacement beside the target.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            EXPECT_FALSE(IsStagingFileName(entry.path().filename().string())) << "a staging file was left behind";
        }
    });
}

TEST(RegularFilesOnly, ALinkIsNotFollowedEvenWhenItPointsAtARegularFile)
{
    TempDir dir;
    dir.Write("a01.scr", std::string("script"));
    // A relative target is resolved from the link's own folder, so this points at the a01.scr next
    // to it.
    fs::create_symlink("a01.scr", dir / "b01.scr");
    EXPECT_THROW(ReadWholeFile(dir / "b01.scr"), InputError);
    EXPECT_THROW(WriteWholeFile(dir / "b01.scr", AsBytes("x")), InputError);
    EXPECT_EQ(dir.ReadText("a01.scr"), "script");
    // Had the write replaced the name instead of refusing it, a01.scr would be unharmed but the
    // link would be gone.
    EXPECT_TRUE(fs::is_symlink(dir / "b01.scr"));
}

TEST(RegularFilesOnly, ANewFileIsCreatedWithTheUmaskAndAnOldOneKeepsItsMode)
{
    TempDir dir;
    // The umask belongs to the whole process, so it is put back right after the one write that
    // needs it.
    const mode_t mask = ::umask(027);
    WriteWholeFile(dir / "new.htm", AsBytes("x"));
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "new.htm").c_str(), &info), 0);
    // A new file asks for 0666, and the umask 027 takes away group write and all rights of others:
    // 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ::chmod((dir / "new.htm").c_str(), 0604);
    // 0604 gives others a right that the group lacks, which the usual umasks do not produce, so
    // finding it again means it was taken over from the old file.
    WriteWholeFile(dir / "new.htm", AsBytes("y"));
    ASSERT_EQ(::stat((dir / "new.htm").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

TEST(StagingFiles, AreHiddenBesideTheTargetAndRecognisedByTheirPattern)
{
    TempDir dir;
    StagingFile staging = CreateStagingFile(dir / "message.arc");
    const std::string name = staging.path.filename().string();
    EXPECT_EQ(staging.path.parent_path(), dir.path());
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(name.rfind(".message.arc.orvane-", 0), 0u) << name;
    EXPECT_TRUE(IsStagingFileName(name));

    // A staging name is a dot, the target's name, ".orvane-" and six letters or digits. "Ab3xY" is
    // one short, "Ab3x_9" holds an underscore, and ".orvane-Ab3xY9" has no target name.
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {".a01.scr.orvane-Ab3xY9", true},
        {".x.orvane-000000", true},
        {"a01.scr.orvane-Ab3xY9", false},
        {".a01.scr.orvane-Ab3xY", false},
        {".a01.scr.orvane-Ab3x_9", false},
        {".orvane-Ab3xY9", false},
        {".a01.scr", false},
        {".orvane", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsStagingFileName(c.name), c.ours) << c.name;
}

TEST(PreviewPath, AllowsRegularFilesAndFoldersInsideTheFolderThroughTheTranslatorsOwnLinks)
{
    TempDir root;
    fs::create_directory(root / "game");
    fs::create_directory(root / "game" / "pictures");
    fs::create_directory(root / "elsewhere");
    root.Write("game/a01.htm", std::string("page"));
    root.Write("elsewhere/secret", std::string("secret"));
    // Three links with different ends: linked.htm stays inside the folder, escape.htm leaves it,
    // and alias is another name for the folder itself.
    fs::create_symlink(root / "game" / "a01.htm", root / "game" / "linked.htm");
    fs::create_symlink(root / "elsewhere" / "secret", root / "game" / "escape.htm");
    fs::create_symlink(root / "game", root / "alias");
    ::mkfifo((root / "game" / "pipe.htm").c_str(), 0644);

    const fs::path game = root / "game";
    // What counts is where a path ends up, not how it is spelled. escape.htm is named inside game
    // but leads to elsewhere, so it is Outside; under alias the folder and the page both lead into
    // game, so the page is a File.
    const struct {
        fs::path folder;
        fs::path requested;
        PreviewAccess access;
    } cases[] = {
        {game, game / "a01.htm", PreviewAccess::File},
        {game, game / "linked.htm", PreviewAccess::File},
        {root / "alias", root / "alias" / "a01.htm", PreviewAccess::File},
        {game, game / "pictures", PreviewAccess::Folder},
        {game, game, PreviewAccess::Folder},
        {game, game / "escape.htm", PreviewAccess::Outside},
        {game, game / ".." / "elsewhere" / "secret", PreviewAccess::Outside},
        {game, game / "pipe.htm", PreviewAccess::NotRegularFile},
        {game, game / "none.htm", PreviewAccess::Missing},
        {root / "gone", root / "gone" / "a01.htm", PreviewAccess::Missing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePreviewPath(c.folder, c.requested).access, c.access) << c.requested;
    }
    const PreviewPath linked = ResolvePreviewPath(game, game / "linked.htm");
    // The resolved path is the page itself and no longer the link. ReadWholeFile refuses links, so
    // reading game/linked.htm directly would throw.
    EXPECT_EQ(ToString(ReadWholeFile(linked.resolved)), "page");
}

}  // namespace
}  // namespace orvane
