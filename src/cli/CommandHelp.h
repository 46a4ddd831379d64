#pragma once

#include "cli/Command.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane::cli {

// What orvane-cli says about its commands: one entry per command, in the
// order "orvane-cli --help" lists them. The manual page orvane-cli(1), the
// bash completion and the README's table of commands say the same things and
// change with this table.
struct CommandHelp {
    std::string_view name;
    std::string_view usage;    // the command's words: "unpack [NAME.mes]"
    std::string_view summary;  // one line for the list of commands
    std::string_view details;  // paragraphs for "orvane-cli help NAME", lines of at most 78 characters
    bool takesPageOptions = false;  // --anchors, --ext and --height, listed after the usage
};

// The entry of `name`, or nullptr when the command has none.
const CommandHelp* FindCommandHelp(std::string_view name);

// "orvane-cli --help": how to call the tool, every command of `commands` with
// its usage and summary, the page options and the exit statuses. A command
// without an entry is listed with the usage it registered.
std::string ProgramHelp(const std::vector<Command>& commands);

// The short usage a usage error prints on stderr: how to call the tool and
// the usage line of every command.
std::string ProgramUsage(const std::vector<Command>& commands);

// "orvane-cli help NAME": the command's usage line and its details.
std::string CommandHelpPage(const Command& command);

// The usage line of one command, as a usage error in that command prints it.
std::string CommandUsage(const Command& command);

// "orvane-cli --version": the program's name and version, and its license.
std::string VersionText(std::string_view version);

}  // namespace orvane::cli
