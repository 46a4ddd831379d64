/*
 * Finds outside programs for the tests by trying the folders of PATH in order, and a suitable
 * Python by running an import in it.
 */
#include "ExchangePeers.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace orvane::test {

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
        // An empty entry in PATH means the current folder, so ":/usr/bin" tries "./msgfmt" first
        // for msgfmt.
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> FindPythonWithPolib()
{
    for (const char* name : {"/usr/bin/python3", "python3"}) {
        const std::optional<std::string> python = FindProgram(name);
        // An interpreter that exists but fails the import is passed over for the next one.
        if (python && RunCommand(ShellQuoted(*python) + " -c 'import polib'").status == 0) return python;
    }
    return std::nullopt;
}

}  // namespace orvane::test
