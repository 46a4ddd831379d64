#include "ExchangePeers.h"

#include "TempDir.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::test {

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::optional<std::string> FindProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos) {
        if (::access(name.c_str(), X_OK) == 0) return name;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

CommandResult RunCommand(const std::string& commandLine)
{
    CommandResult result;
    const TempDir scratch;
    const std::string errFile = (scratch / "err").string();
    FILE* pipe = ::popen((commandLine + " 2>" + ShellQuoted(errFile)).c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.out.append(chunk.data(), got);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (scratch.Exists("err")) result.err = scratch.ReadText("err");
    return result;
}

std::optional<std::string> FindPythonWithPolib()
{
    for (const char* name : {"/usr/bin/python3", "python3"}) {
        const std::optional<std::string> python = FindProgram(name);
        if (python && RunCommand(ShellQuoted(*python) + " -c 'import polib'").status == 0) return python;
    }
    return std::nullopt;
}

}  // namespace orvane::test
