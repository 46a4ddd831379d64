/*
 * Runs orvane-cli through the shell for the tests and returns its exit status with stdout and
 * stderr kept apart. Stdout comes through a pipe; stderr goes to a temporary file that is read and
 * removed after the process has ended. Quoted() prepares single words for the argument string.
 */
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::test {

struct CliResult {
    int status = -1;
    std::string out;  // stdout, byte for byte
    std::string err;  // stderr
};

// Runs orvane-cli with `arguments` (already quoted for the shell).
inline CliResult RunCli(const std::string& arguments)
{
    static int serial = 0;
    // The process id and the serial keep apart the files of parallel test programs and of
    // successive runs in one program.
    const std::string errFile = std::string(::testing::TempDir()) + "orvane-cli-err-" + std::to_string(::getpid()) + "-" +
                                std::to_string(++serial);
    const std::string command = std::string(ORVANE_CLI) + " " + arguments + " 2>" + errFile + " </dev/null";
    CliResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.out.append(chunk.data(), got);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* err = std::fopen(errFile.c_str(), "rb")) {
        while ((got = std::fread(chunk.data(), 1, chunk.size(), err)) > 0) result.err.append(chunk.data(), got);
        std::fclose(err);
        std::remove(errFile.c_str());
    }
    return result;
}

inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace orvane::test
