#pragma once

#include "ShellCommand.h"
#include "TempDir.h"

#include <string>

namespace orvane::test {

// What orvane-cli did: its exit status and both outputs, byte for byte.
using CliResult = CommandResult;

inline std::string Quoted(const std::string& text)
{
    return ShellQuoted(text);
}

// Runs orvane-cli (its path is the test's ORVANE_CLI definition) with
// `arguments`, already quoted for the shell, feeding `input` to its stdin.
inline CliResult RunCli(const std::string& arguments, const std::string& input = "")
{
    TempDir scratch;
    scratch.Write("in", input);
    return RunCommand(std::string(ORVANE_CLI) + " " + arguments + " <" + Quoted((scratch / "in").string()));
}

}  // namespace orvane::test
