#pragma once

#include "base/Bytes.h"
#include "journal/JournalOptions.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::test {

// Everything in a folder but the tool's own state (".orvane"): each name
// with what it is, the bytes and mode of a regular file, the target of a
// link. Two folders are the same exactly when their images are equal.
using FolderImage = std::map<std::string, std::string>;
FolderImage ImageOf(const std::filesystem::path& folder);

// A short account of how two images differ, for a failure message.
std::string Difference(const FolderImage& expected, const FolderImage& actual);

// Writes each name's bytes into `folder`, removing names mapped to nothing.
void Lay(const std::filesystem::path& folder, const std::map<std::string, std::optional<Bytes>>& files);

// Runs `body` in a child process (fork); its return value is the child's
// exit status, and an exception escaping it exits with 99. The child never
// returns into the test.
pid_t StartChild(const std::function<int()>& body);

// Waits for a child; its wait status.
int WaitFor(pid_t child);

// The wait status of a child that was killed by SIGKILL.
bool KilledBySigkill(int status);
bool ExitedWith(int status, int code);

// Options that kill the process (SIGKILL, as a crash or `kill -9` does) the
// moment a commit, undo, redo or recovery reports `step` with `index`.
JournalOptions KillAt(JournalStep step, std::size_t index = 0);

// The names of our staging files directly in `folder`.
std::vector<std::string> StagingFilesIn(const std::filesystem::path& folder);

// A pipe between the test and its children: one line at a time.
class Pipe {
public:
    Pipe();
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void Say(const std::string& line) const;
    // The next line; empty when none comes within half a minute.
    std::string Hear() const;

private:
    int fds_[2] = {-1, -1};
};

// The number of change folders in the folder's journal, settled or not.
std::size_t JournalEntryCount(const std::filesystem::path& folder);

}  // namespace orvane::test
