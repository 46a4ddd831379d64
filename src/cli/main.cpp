#include "cli/Command.h"

#include "app/Errors.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

using namespace orvane;
using namespace orvane::cli;

namespace {

std::vector<Command> AllCommands()
{
    std::vector<Command> all;
    for (auto group : {PageCommands, PackCommands, EditCommands, TextCommands}) {
        for (Command& command : group()) all.push_back(std::move(command));
    }
    return all;
}

int Usage(const std::vector<Command>& commands, const std::string& problem)
{
    if (!problem.empty()) std::fprintf(stderr, "orvane-cli: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: orvane-cli [-C DIR] COMMAND ...\ncommands:\n");
    for (const Command& command : commands) std::fprintf(stderr, "  %s\n", command.usage.c_str());
    return kExitUsage;
}

}  // namespace

namespace orvane::cli {
int ExitStatus(const CommandContext& context, int status)
{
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
    while (!words.empty() && words[0] == "-C") {
        if (words.size() < 2) return Usage(commands, "-C needs a directory");
        dir = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty()) return Usage(commands, "");
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        Usage(commands, "");
        return kExitDone;
    }
    for (const Command& command : commands) {
        if (command.name != words[0]) continue;
        CommandContext context;
        std::error_code error;
        context.state.workDir = std::filesystem::canonical(dir, error);
        if (error || !std::filesystem::is_directory(context.state.workDir)) {
            std::fprintf(stderr, "orvane-cli: %s: no such directory\n", dir.string().c_str());
            return kExitError;
        }
        context.args.assign(words.begin() + 1, words.end());
        try {
            return command.run(context);
        } catch (const UsageError& usage) {
            return Usage(commands, usage.what());
        } catch (const Error& failure) {
            context.shell.ReportError(failure);
            return kExitError;
        }
    }
    return Usage(commands, "unknown command '" + words[0] + "'");
}
