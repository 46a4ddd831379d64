#pragma once

#include "TempDir.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace orvane::test {

// What a command line run by the shell did: its exit status and what it
// wrote to stdout and to stderr, byte for byte.
struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The shell's single-quoted form of `text`.
inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs `commandLine` by the shell. Each run keeps its stderr in a folder of
// its own, so tests may run side by side. A process killed by a signal ends
// with 128 + the signal, as a shell says it.
inline CommandResult RunCommand(const std::string& commandLine)
{
    CommandResult result;
    const TempDir scratch;
    FILE* pipe = ::popen((commandLine + " 2>" + ShellQuoted((scratch / "err").string())).c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.out.append(chunk.data(), got);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    if (scratch.Exists("err")) result.err = scratch.ReadText("err");
    return result;
}

}  // namespace orvane::test
