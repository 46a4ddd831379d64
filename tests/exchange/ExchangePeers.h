#pragma once

#include "ShellCommand.h"

#include <optional>
#include <string>

namespace orvane::test {

// Other programs that read our exchange files: gettext's msgfmt and msgcat,
// and a Python interpreter with polib.

// The program's path when `name` is found on PATH (or is a path that can be
// run), else nothing.
std::optional<std::string> FindProgram(const std::string& name);

// A Python 3 that can import polib (Debian's python3-polib installs it for
// /usr/bin/python3, which need not be the python3 first on PATH), or nothing.
std::optional<std::string> FindPythonWithPolib();

}  // namespace orvane::test
