#pragma once

#include "cli/CommandCatalogue.h"

#include <string>
#include <string_view>

namespace orvane::cli {

// "orvane-cli --help": how to call the tool, every command of the catalogue
// with its usage and summary, the page options and the exit statuses.
std::string ProgramHelp();

// The short usage a usage error prints on stderr: how to call the tool and
// the usage line of every command.
std::string ProgramUsage();

// "orvane-cli help NAME": the command's usage line and its details.
std::string CommandHelpPage(const CommandRow& row);

// The usage line of one command, as a usage error in that command prints it.
std::string CommandUsage(const CommandRow& row);

// "orvane-cli --version": the program's name and version, and its license.
std::string VersionText(std::string_view version);

}  // namespace orvane::cli
