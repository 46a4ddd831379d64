#pragma once

#include "cli/Command.h"

#include <string_view>
#include <vector>

namespace orvane::cli {

// One option of a command: its name, and the word its value stands for in the
// usage ("N" of "--jobs N"), empty for a flag.
struct CommandOption {
    std::string_view name;
    std::string_view value = {};

    bool TakesValue() const { return !value.empty(); }
};

// Everything orvane-cli knows of one command, in one row: what "--help" lists,
// what "orvane-cli help NAME" and "NAME --help" print, the options its words
// are split by, and the procedure that runs it. The manual page orvane-cli(1),
// the bash completion and the README's table of commands say the same things;
// tests/cli/CommandDocsTest.cpp holds them to these rows.
struct CommandRow {
    std::string_view name;
    std::string_view usage;    // the command's words: "unpack [NAME.mes]"
    std::string_view summary;  // one line for the list of commands
    std::string_view details;  // paragraphs for "orvane-cli help NAME", lines of at most 78 characters
    std::vector<CommandOption> options;
    CommandRun run = nullptr;
    bool takesPageOptions = false;  // --anchors, --ext and --height, listed after the usage
};

// Every command, in the order "orvane-cli --help" lists them.
const std::vector<CommandRow>& CommandCatalogue();

// The row of `name`, or nullptr when there is no such command.
const CommandRow* FindCommand(std::string_view name);

}  // namespace orvane::cli
