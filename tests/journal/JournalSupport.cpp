/*
 * Gives the journal tests their folder snapshots, child processes, timed kills and pipes. A test
 * usually forks a body with StartChild, lets a KillAt hook end it at a chosen step, and reads the
 * status from WaitFor with KilledBySigkill or ExitedWith. ImageOf then turns the folder into a map
 * that can be compared, and Difference puts a mismatch into words. A Pipe must be made before the
 * fork, so that both processes have its ends.
 */
#include "JournalSupport.h"

#include "base/RegularFile.h"
#include "journal/JournalEntry.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace orvane::test {

namespace fs = std::filesystem;

// Takes the top level only and skips ".orvane", so journal and lock do not count as content. lstat
// does not follow links, so a link is recorded by its target. The mode is written in decimal: a
// file with mode 0644 starts with "file 420 ".
FolderImage ImageOf(const fs::path& folder)
{
    FolderImage image;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == ".orvane") continue;
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        if (S_ISREG(info.st_mode)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            image[name] = "file " + std::to_string(info.st_mode & 07777) + " " + bytes;
        } else if (S_ISLNK(info.st_mode)) {
            image[name] = "link " + fs::read_symlink(entry.path()).string();
        } else {
            image[name] = "other " + std::to_string(info.st_mode);
        }
    }
    return image;
}

// The sizes are those of the image texts, prefix included, with the actual one first: a file of
// 100 bytes and mode 0644 counts as 109.
std::string Difference(const FolderImage& expected, const FolderImage& actual)
{
    std::string text;
    for (const auto& [name, what] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            text += name + " is missing; ";
        else if (found->second != what)
            text += name + " differs (" + std::to_string(found->second.size()) + " for " + std::to_string(what.size()) +
                    " bytes); ";
    }
    for (const auto& [name, what] : actual) {
        if (!expected.count(name)) text += name + " is extra; ";
    }
    return text.empty() ? "the same" : text;
}

void Lay(const fs::path& folder, const std::map<std::string, std::optional<Bytes>>& files)
{
    for (const auto& [name, bytes] : files) {
        if (!bytes) {
            fs::remove(folder / name);
            continue;
        }
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
}

pid_t StartChild(const std::function<int()>& body)
{
    // Empties the stdio buffers so that the child does not start with a copy of pending output and
    // print it again.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // Stays 99 if the body throws a std::exception, which sets that apart from the codes the tests
    // return. The child leaves through _exit, so copies of the parent's objects, such as a TempDir
    // or a held lock, are not destroyed in it.
    int code = 99;
    try {
        code = body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "child: %s\n", error.what());
    }
    ::_exit(code);
}

int WaitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

bool KilledBySigkill(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool ExitedWith(int status, int code)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

JournalOptions KillAt(JournalStep step, std::size_t index)
{
    JournalOptions options;
    // The hook outlives this function, so it captures by value. It kills the process that calls
    // it, so these options belong inside a StartChild body; in the parent they would end the test
    // run.
    options.onStep = [step, index](JournalStep reached, std::size_t at) {
        if (reached == step && at == index) ::kill(::getpid(), SIGKILL);
    };
    return options;
}

std::vector<std::string> StagingFilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (IsStagingFileName(name)) names.push_back(name);
    }
    return names;
}

Pipe::Pipe()
{
    if (::pipe(fds_) != 0) throw std::runtime_error("pipe failed");
}

Pipe::~Pipe()
{
    ::close(fds_[0]);
    ::close(fds_[1]);
}

// The newline marks the end for Hear, so `line` must not contain one itself.
void Pipe::Say(const std::string& line) const
{
    const std::string text = line + "\n";
    if (::write(fds_[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::perror("pipe");
}

// Reads byte by byte so that a following line stays in the pipe. Each byte is waited for up to 30
// seconds, after which the part received is returned. This process holds a write end too, so the
// other's death brings no end of file; the time limit is what prevents a hang.
std::string Pipe::Hear() const
{
    std::string line;
    pollfd ready{fds_[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, 30000) == 1 && ::read(fds_[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
}

std::size_t JournalEntryCount(const fs::path& folder)
{
    const std::optional<fs::path> journal = JournalFolder(folder, false);
    return journal ? ListEntries(*journal).size() : 0;
}

}  // namespace orvane::test
