#include "cli/Command.h"
#include "cli/CommandHelp.h"

#include "base/Errors.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

using namespace orvane;
using namespace orvane::cli;

namespace {

std::vector<Command> AllCommands()
{
    std::vector<Command> all;
    for (auto group : {PageCommands, PackCommands, EditCommands, TextCommands, HistoryCommands, ExchangeCommands, OriginalCommands,
                       WorkbenchCommands, MemoryCommands}) {
        for (Command& command : group()) all.push_back(std::move(command));
    }
    return all;
}

const Command* FindCommand(const std::vector<Command>& commands, const std::string& name)
{
    for (const Command& command : commands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

// Help asked for goes to stdout; a failed write (a full disk, a closed pipe)
// is an output error like any other.
int PrintHelp(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("orvane-cli: cannot write to stdout\n", stderr);
        return kExitError;
    }
    return kExitDone;
}

int ReportUsageError(const std::string& problem, const std::string& usage)
{
    if (!problem.empty()) std::fprintf(stderr, "orvane-cli: %s\n", problem.c_str());
    std::fputs(usage.c_str(), stderr);
    return kExitUsage;
}

int Usage(const std::vector<Command>& commands, const std::string& problem)
{
    return ReportUsageError(problem, ProgramUsage(commands));
}

// "help" alone is --help; "help NAME" is the help of that command.
int Help(const std::vector<Command>& commands, const std::vector<std::string>& words)
{
    if (words.size() == 1) return PrintHelp(ProgramHelp(commands));
    if (words.size() > 2) return Usage(commands, "help takes at most one command name");
    const Command* command = FindCommand(commands, words[1]);
    if (!command) return Usage(commands, "unknown command '" + words[1] + "'");
    return PrintHelp(CommandHelpPage(*command));
}

int Run(const Command& command, const std::filesystem::path& dir, const std::vector<std::string>& words,
        bool waitForFolder)
{
    CommandContext context;
    std::error_code error;
    context.state.workDir = std::filesystem::canonical(dir, error);
    if (error || !std::filesystem::is_directory(context.state.workDir)) {
        std::fprintf(stderr, "orvane-cli: %s: no such directory\n", dir.string().c_str());
        return kExitError;
    }
    context.shell.SetWorkDir(context.state.workDir);
    context.shell.SetWaitForFolder(waitForFolder);
    context.args.assign(words.begin() + 1, words.end());
    try {
        return command.run(context);
    } catch (const UsageError& usage) {
        return ReportUsageError(usage.what(), CommandUsage(command));
    } catch (const Error& failure) {
        context.shell.ReportError(failure);
        return ExitStatus(context, kExitError);
    }
}

}  // namespace

namespace orvane::cli {
int ExitStatus(const CommandContext& context, int status)
{
    if (context.shell.folderWasBusy()) return kExitBusy;
    return context.shell.errorReported() ? kExitError : status;
}
}  // namespace orvane::cli

int main(int argc, char** argv)
{
    // A write past the file size limit then fails and is reported like any
    // other failed write, instead of ending the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<Command> commands = AllCommands();
    std::vector<std::string> words(argv + 1, argv + argc);
    std::filesystem::path dir = ".";
    bool waitForFolder = false;
    while (!words.empty() && (words[0] == "-C" || words[0] == "--wait")) {
        if (words[0] == "--wait") {
            waitForFolder = true;
            words.erase(words.begin());
            continue;
        }
        if (words.size() < 2) return Usage(commands, "-C needs a directory");
        dir = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty()) return Usage(commands, "");
    if (words[0] == "--version") return PrintHelp(VersionText(ORVANE_VERSION));
    if (words[0] == "--help" || words[0] == "-h") return PrintHelp(ProgramHelp(commands));
    if (words[0] == "help") return Help(commands, words);
    const Command* command = FindCommand(commands, words[0]);
    if (!command) return Usage(commands, "unknown command '" + words[0] + "'");
    if (words.size() == 2 && (words[1] == "--help" || words[1] == "-h")) return PrintHelp(CommandHelpPage(*command));
    return Run(*command, dir, words, waitForFolder);
}
