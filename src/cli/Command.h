#pragma once

#include "shell/AppState.h"
#include "cli/CliShell.h"

#include <functional>
#include <string>
#include <vector>

namespace orvane::cli {

// Exit statuses of orvane-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFound = 1;  // "check" found damage, "qa" a fault, "find" no run
inline constexpr int kExitNotLaidOut = 1;  // "fit" refused the text
inline constexpr int kExitUsage = 2;
inline constexpr int kExitError = 3;  // input/output or input error
inline constexpr int kExitBusy = 4;   // another process is changing the folder

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandContext {
    AppState state;
    CliShell shell;
    std::vector<std::string> args;  // the words after the command's name
};

struct Command {
    std::string name;
    std::string usage;  // one line: "list NAME.scr"
    std::function<int(CommandContext&)> run;
};

// Each group of commands registers itself in its own file.
std::vector<Command> PageCommands();
std::vector<Command> PackCommands();
std::vector<Command> EditCommands();
std::vector<Command> TextCommands();
std::vector<Command> HistoryCommands();
std::vector<Command> ExchangeCommands();
std::vector<Command> OriginalCommands();
std::vector<Command> WorkbenchCommands();
std::vector<Command> MemoryCommands();

// The exit status after a command: 4 when the folder was held by another
// process, 3 when an error was reported, else `status`.
int ExitStatus(const CommandContext& context, int status = kExitDone);

}  // namespace orvane::cli
