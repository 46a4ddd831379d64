#pragma once

#include "cli/CliShell.h"
#include "shell/AppState.h"

#include <string>
#include <vector>

namespace orvane::cli {

// Exit statuses of orvane-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFound = 1;       // "check" found damage, "qa" a fault, "find" no run
inline constexpr int kExitNotLaidOut = 1;  // "fit" refused the text
inline constexpr int kExitUsage = 2;
inline constexpr int kExitError = 3;  // input/output or input error
inline constexpr int kExitBusy = 4;   // another process is changing the folder

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandRow;

struct CommandContext {
    AppState state;
    CliShell shell;
    std::vector<std::string> args;    // the words after the command's name
    const CommandRow* row = nullptr;  // the command's row of the catalogue (cli/CommandCatalogue.h)
};

// What a command does: parses its words, calls the core and shows what came
// back; the exit status.
using CommandRun = int (*)(CommandContext&);

// The exit status after a command: 4 when the folder was held by another
// process, 3 when an error was reported, else `status`.
int ExitStatus(const CommandContext& context, int status = kExitDone);

}  // namespace orvane::cli
