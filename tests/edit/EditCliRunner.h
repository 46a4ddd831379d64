/*
 * Runs the command-line tool through the shell and collects its exit status and both output
 * streams. Input and stderr go through files in a scratch folder, so stdout is the one pipe to
 * drain and the child cannot block on another.
 */
#pragma once

#include "TempDir.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace orvane::test {

struct EditCliResult {
    // Stays -1 when the pipe cannot be opened or the shell does not exit normally.
    int status = -1;
    std::string out;  // stdout, byte for byte
    std::string err;  // stderr
};

inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // A quote cannot be escaped inside single quotes, so each one closes the string, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs orvane-cli with `arguments` (already quoted for the shell), feeding
// `input` to its stdin.
inline EditCliResult RunEditCli(const std::string& arguments, const std::string& input = "")
{
    TempDir scratch;
    scratch.Write("in", input);
    const std::string command = std::string(ORVANE_CLI) + " " + arguments + " <" +
                                ShellQuoted((scratch / "in").string()) + " 2>" + ShellQuoted((scratch / "err").string());
    EditCliResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.out.append(chunk.data(), got);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (scratch.Exists("err")) result.err = scratch.ReadText("err");
    return result;
}

}  // namespace orvane::test
