#pragma once

#include <optional>
#include <string>

namespace orvane::test {

// Other programs that read our exchange files: gettext's msgfmt and msgcat,
// and a Python interpreter with polib.

// The program's path when `name` is found on PATH (or is a path that can be
// run), else nothing.
std::optional<std::string> FindProgram(const std::string& name);

// What a command line run by the shell did: its exit status and what it
// wrote to stdout and to stderr.
struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

CommandResult RunCommand(const std::string& commandLine);

// A Python 3 that can import polib (Debian's python3-polib installs it for
// /usr/bin/python3, which need not be the python3 first on PATH), or nothing.
std::optional<std::string> FindPythonWithPolib();

// The shell's single-quoted form of `text`.
std::string ShellQuoted(const std::string& text);

}  // namespace orvane::test
