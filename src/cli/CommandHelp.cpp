// The help texts of orvane-cli, made from the rows of the command catalogue
// (cli/CommandCatalogue.cpp) and the texts common to all commands: how to
// call the tool, the page options, the exit statuses and the version text.
#include "cli/CommandHelp.h"

namespace orvane::cli {

namespace {

// Starts with a space because UsageOf joins it straight onto the row's usage: a usage of "list"
// becomes "list [--anchors 1..4] [--ext ...".
constexpr std::string_view kPageOptions = " [--anchors 1..4] [--ext 1..4|jpg|png|gif|bmp] [--height TEXT]";
// Ends with a newline but no blank line: ProgramHelp adds the blank line itself, while
// ProgramUsage goes straight on to "commands:".
constexpr std::string_view kCalls =
    "usage: orvane-cli [-C DIR] COMMAND [ARGUMENTS]\n"
    "       orvane-cli [-C DIR] COMMAND --help\n"
    "       orvane-cli help [COMMAND]\n"
    "       orvane-cli --version\n";

constexpr std::string_view kIntroduction =
    "Works on the scripts of a game in DIR (default: the current directory) as\n"
    "the desktop tool orvane does in the folder it is started in. Messages go\n"
    "to stdout, progress lines and errors to stderr. File names given on the\n"
    "command line are names in DIR.\n"
    "\n"
    "A command that writes takes the folder's lock for its whole run and makes\n"
    "all its files appear at once, or none. When another Orvane holds the lock\n"
    "it is refused with exit status 4, naming that process; with --wait (before\n"
    "COMMAND, like -C) it says so once and waits.\n";

constexpr std::string_view kPageOptionsText =
    "Page options of list, page and pages; without them, those of \"rv.ini\" in DIR,\n"
    "else --anchors 4 --ext 1 --height 0:\n"
    "  --anchors 1..4    1 nothing, 2 no links, 3 no pictures, 4 everything\n"
    "  --ext 1..4|jpg|png|gif|bmp\n"
    "                    the extension written into picture tags\n"
    "  --height TEXT     the height limit of pictures, 0 for none\n";

// The numbers are plain text that nothing here ties to the constants the commands return, so a
// change to an exit status has to be made in both places.
constexpr std::string_view kExitStatuses =
    "Exit status:\n"
    "  0  done\n"
    "  1  findings or refusals (check found damage, qa a finding, find no run,\n"
    "     fit cannot lay a text out, import refused an entry)\n"
    "  2  usage error\n"
    "  3  input/output or input error (one line on stderr names the file),\n"
    "     or nothing to work on\n"
    "  4  the folder is held by another process\n";

// A command's words with its options.
std::string UsageOf(const CommandRow& row)
{
    // A copy that owns its characters, because the row holds only a view and the page options may
    // have to be appended.
    std::string usage(row.usage);
    if (row.takesPageOptions) usage += kPageOptions;
    return usage;
}

// The result ends with its newline. CommandHelpPage relies on that for its blank line, and
// CommandUsage for starting its hint on a new line.
std::string FullUsage(const CommandRow& row)
{
    return "usage: orvane-cli [-C DIR] " + UsageOf(row) + "\n";
}

}  // namespace

std::string ProgramHelp()
{
    std::string text(kCalls);
    text += '\n';
    text += kIntroduction;
    text += "\nCommands:\n";
    // The catalogue's order is the order printed; nothing is sorted here, so moving a row moves it
    // in the help as well.
    for (const CommandRow& row : CommandCatalogue()) {
        text += "  ";
        text += UsageOf(row);
        // The summary goes on a line of its own, six spaces in, so its place does not depend on
        // the length of the usage, which grows a good deal for a row with page options.
        text += "\n      ";
        text += row.summary;
        text += '\n';
    }
    text += '\n';
    text += kPageOptionsText;
    text += '\n';
    text += kExitStatuses;
    text += "\n'orvane-cli help COMMAND' tells more about one command.\n";
    return text;
}

std::string ProgramUsage()
{
    std::string text(kCalls);
    text += "commands:\n";
    // Same usage lines as in ProgramHelp but without summaries, which keeps the list to one line
    // for each command.
    for (const CommandRow& row : CommandCatalogue()) {
        text += "  ";
        text += UsageOf(row);
        text += '\n';
    }
    return text;
}

std::string CommandHelpPage(const CommandRow& row)
{
    std::string text = FullUsage(row);
    text += '\n';
    // Nothing is added after the details, so a row's text must end with its own newline. Without
    // it, the newline below would only finish the last line, and the page options would follow
    // with no blank line between.
    text += row.details;
    if (row.takesPageOptions) {
        text += '\n';
        text += kPageOptionsText;
    }
    return text;
}

std::string CommandUsage(const CommandRow& row)
{
    // The name is turned into a std::string because, before C++26, a std::string cannot be joined
    // with a string_view by "+".
    return FullUsage(row) + "'orvane-cli help " + std::string(row.name) + "' tells more.\n";
}

std::string VersionText(std::string_view version)
{
    std::string text = "orvane-cli ";
    // The version must come without a newline, since the text appended next begins with one: "1.2"
    // gives the first line "orvane-cli 1.2".
    text += version;
    text +=
        "\n"
        "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

}  // namespace orvane::cli
