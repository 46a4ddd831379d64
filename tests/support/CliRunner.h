#pragma once

#include "TempDir.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace orvane::test {

// What orvane-cli did: its exit status and both outputs, byte for byte.
struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs orvane-cli (its path is the test's ORVANE_CLI definition) with
// `arguments`, already quoted for the shell, feeding `input` to its stdin.
// Each run keeps its stderr in a folder of its own, so tests may run side by side.
inline CliResult RunCli(const std::string& arguments, const std::string& input = "")
{
    TempDir scratch;
    scratch.Write("in", input);
    const std::string command = std::string(ORVANE_CLI) + " " + arguments + " <" + Quoted((scratch / "in").string()) +
                                " 2>" + Quoted((scratch / "err").string());
    CliResult result;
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
