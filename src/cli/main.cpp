/*
 * Turns the command line into one command run and its exit status. main strips the leading
 * options, answers version and help requests itself, and passes any other known command to Run,
 * which resolves the work folder, fills a CommandContext and calls the row's function. Requested
 * help goes to stdout, while usage errors go to stderr with their own status. ExitStatus lets
 * problems already reported through the context's shell override the status a command would
 * return.
 */
#include "cli/CommandCatalogue.h"
#include "cli/CommandHelp.h"

#include "base/Errors.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

using namespace orvane;
using namespace orvane::cli;

namespace {

// Help asked for goes to stdout; a failed write (a full disk, a closed pipe)
// is an output error like any other.
int PrintHelp(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    // stdout is buffered, so a failed write may only show at the flush; ferror also catches one
    // that failed earlier, inside fwrite.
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

int Usage(const std::string& problem)
{
    return ReportUsageError(problem, ProgramUsage());
}

// "help" alone is --help; "help NAME" is the help of that command.
int Help(const std::vector<std::string>& words)
{
    if (words.size() == 1) return PrintHelp(ProgramHelp());
    if (words.size() > 2) return Usage("help takes at most one command name");
    const CommandRow* row = FindCommand(words[1]);
    if (!row) return Usage("unknown command '" + words[1] + "'");
    return PrintHelp(CommandHelpPage(*row));
}

int Run(const CommandRow& row, const std::filesystem::path& dir, const std::vector<std::string>& words,
        bool waitForFolder)
{
    CommandContext context;
    std::error_code error;
    // The error_code overload reports a missing folder through error instead of throwing, so this
    // check works outside the try block below.
    context.state.workDir = std::filesystem::canonical(dir, error);
    if (error || !std::filesystem::is_directory(context.state.workDir)) {
        std::fprintf(stderr, "orvane-cli: %s: no such directory\n", dir.string().c_str());
        return kExitError;
    }
    context.shell.SetWorkDir(context.state.workDir);
    context.shell.SetWaitForFolder(waitForFolder);
    // words[0] is the command's name, so the command sees only what follows it.
    context.args.assign(words.begin() + 1, words.end());
    context.row = &row;
    try {
        return row.run(context);
    } catch (const UsageError& usage) {
        return ReportUsageError(usage.what(), CommandUsage(row));
    } catch (const Error& failure) {
        context.shell.ReportError(failure);
        return ExitStatus(context, kExitError);
    }
}

}  // namespace

namespace orvane::cli {
int ExitStatus(const CommandContext& context, int status)
{
    // A busy folder outranks a reported error, so a caller can tell the two apart even when both
    // happened.
    if (context.shell.folderWasBusy()) return kExitBusy;
    return context.shell.errorReported() ? kExitError : status;
}
}  // namespace orvane::cli

int main(int argc, char** argv)
{
    // A write past the file size limit then fails and is reported like any
    // other failed write, instead of ending the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> words(argv + 1, argv + argc);
    std::filesystem::path dir = ".";
    bool waitForFolder = false;
    // Options count only before the command's name. A repeated -C replaces the earlier folder
    // rather than adding to it: "-C a -C b" runs in b.
    while (!words.empty() && (words[0] == "-C" || words[0] == "--wait")) {
        if (words[0] == "--wait") {
            waitForFolder = true;
            words.erase(words.begin());
            continue;
        }
        if (words.size() < 2) return Usage("-C needs a directory");
        dir = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty()) return Usage("");
    if (words[0] == "--version") return PrintHelp(VersionText(ORVANE_VERSION));
    if (words[0] == "--help" || words[0] == "-h") return PrintHelp(ProgramHelp());
    if (words[0] == "help") return Help(words);
    const CommandRow* row = FindCommand(words[0]);
    if (!row) return Usage("unknown command '" + words[0] + "'");
    // Only a help flag that is the sole argument is answered here; among other arguments it
    // reaches the command as an ordinary word.
    if (words.size() == 2 && (words[1] == "--help" || words[1] == "-h")) return PrintHelp(CommandHelpPage(*row));
    return Run(*row, dir, words, waitForFolder);
}
