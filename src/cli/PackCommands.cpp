// extract, unpack, pack and generate: the "File" menu's archive and unpack
// commands and the "ARC" menu's pack runs.
#include "cli/Arguments.h"
#include "cli/Command.h"
#include "cli/PackProgress.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/Packing.h"
#include "shell/ScriptView.h"

#include <cerrno>
#include <charconv>
#include <functional>

namespace orvane::cli {

namespace {

// Runs a batch command with the progress shell.
int RunBatch(CommandContext& context, const std::function<void(AppState&, Shell&)>& command)
{
    // The shell lives until the return, and its destructor ends a bar line still open, also when
    // the command throws.
    PackProgressShell shell(context.shell, PackProgressShell::StderrIsTerminal());
    command(context.state, shell);
    return ExitStatus(context);
}

void ExpectNoArguments(const CommandContext& context, const std::string& name)
{
    if (!context.args.empty()) throw UsageError(name + " takes no arguments");
}

// The threads of the pack run given with "--jobs N", or 0 when it is not
// given (as many as the machine has, at most ORVANE_JOBS).
std::size_t JobsOption(const Arguments& arguments)
{
    const std::optional<std::string> text = arguments.Value("--jobs");
    if (!text) return 0;
    std::size_t jobs = 0;
    const auto [stop, error] = std::from_chars(text->data(), text->data() + text->size(), jobs);
    if (error != std::errc() || stop != text->data() + text->size() || jobs == 0) {
        throw UsageError("--jobs needs a positive number, not '" + *text + "'");
    }
    return jobs;
}

// The words of a pack command after checking. An empty name means that the whole folder is packed.
struct PackArguments {
    bool small = false;
    bool mes = false;
    bool arc = false;
    std::string name;
};

PackArguments ParsePackArguments(const Arguments& arguments)
{
    if (arguments.Has("--fast") == arguments.Has("--small")) {
        throw UsageError(arguments.Has("--fast") ? "give one of --fast and --small" : "pack needs --fast or --small");
    }
    if (arguments.positional.size() > 1) throw UsageError("pack takes at most one script name");
    PackArguments parsed{arguments.Has("--small"), arguments.Has("--mes"), arguments.Has("--arc"), {}};
    if (!arguments.positional.empty()) parsed.name = arguments.positional[0];
    if (parsed.name.empty() && !parsed.arc) throw UsageError("pack needs --arc or a script name");
    return parsed;
}

// "Pack This" on the named script, which becomes the selected script.
int RunPackThis(CommandContext& context, const PackArguments& parsed)
{
    const std::filesystem::path script = context.state.InWorkDir(ScriptName(parsed.name));
    // Tested before the selection changes, so a script that cannot be opened leaves the previously
    // selected one in place.
    if (!CanOpenForReading(script)) throw IoError(script, ENOENT);
    context.state.selectedScriptName = FullName(context.state, parsed.name);
    return RunBatch(context, parsed.small ? PackThisSmall : PackThisFast);
}

}  // namespace

int RunExtract(CommandContext& context)
{
    ExpectNoArguments(context, "extract");
    ExtractArchive(context.state, context.shell);
    return ExitStatus(context);
}

int RunUnpack(CommandContext& context)
{
    if (context.args.size() > 1) throw UsageError("unpack takes at most one file name");
    if (context.args.empty()) return RunBatch(context, UnpackAllMesFiles);
    // The same rule as every script name given: a bare name of the folder.
    const std::string& name = context.args[0];
    if (!IsBareFileName(name)) throw UsageError("'" + name + "' is not a file name of the working directory");
    if (!MatchesPattern(name, "*.mes")) throw UsageError("'" + name + "' is not a compressed script (NAME.mes)");
    const std::filesystem::path chosen = context.state.workDir / name;
    UnpackMesFile(context.state, context.shell, chosen);
    return ExitStatus(context);
}

int RunPack(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    context.state.jobs = JobsOption(arguments);
    const PackArguments parsed = ParsePackArguments(arguments);
    if (!parsed.name.empty()) return RunPackThis(context, parsed);
    if (parsed.small) return RunBatch(context, parsed.mes ? PackAllSmall : PackAllSmallDirect);
    return RunBatch(context, parsed.mes ? PackAllFast : PackAllFastDirect);
}

int RunGenerate(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (!arguments.positional.empty()) throw UsageError("generate takes no arguments");
    context.state.jobs = JobsOption(arguments);
    return RunBatch(context, GenerateArchive);
}

}  // namespace orvane::cli
