// extract, unpack, pack and generate: the "File" menu's archive and unpack
// commands and the "ARC" menu's pack runs.
#include "cli/Command.h"
#include "cli/Arguments.h"
#include "cli/PackProgress.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/ScriptView.h"
#include "shell/Packing.h"

#include <algorithm>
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

int RunExtract(CommandContext& context)
{
    ExpectNoArguments(context, "extract");
    ExtractArchive(context.state, context.shell);
    return ExitStatus(context);
}

// Without a name every ".mes" file is unpacked as a batch with a progress bar; a single file goes
// straight to the plain shell.
int RunUnpack(CommandContext& context)
{
    if (context.args.size() > 1) throw UsageError("unpack takes at most one file name");
    if (context.args.empty()) return RunBatch(context, UnpackAllMesFiles);
    // A relative name is taken in the working directory.
    const std::filesystem::path chosen = context.state.workDir / context.args[0];
    UnpackMesFile(context.state, context.shell, chosen);
    return ExitStatus(context);
}

// Takes "--jobs N" out of the arguments: the threads of the pack run, or 0
// when it is not given (as many as the machine has, at most ORVANE_JOBS).
std::size_t TakeJobsOption(std::vector<std::string>& args)
{
    // Only the first "--jobs" is taken out. A second one stays among the arguments, where the
    // callers' own checks refuse it.
    const auto option = std::find(args.begin(), args.end(), "--jobs");
    if (option == args.end()) return 0;
    if (option + 1 == args.end()) throw UsageError("--jobs needs a number of threads");
    const std::string& text = *(option + 1);
    std::size_t jobs = 0;
    // The whole word must be a number: "4x" stops before its end, "-1" and "+4" do not parse, and
    // a value too large for size_t sets the error. Zero is refused because it already stands for
    // "not given".
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || stop != text.data() + text.size() || jobs == 0) {
        throw UsageError("--jobs needs a positive number, not '" + text + "'");
    }
    // `text` refers into this vector, so the erase has to come after its last use. {"--fast",
    // "--jobs", "4", "a.scr"} becomes {"--fast", "a.scr"}.
    args.erase(option, option + 2);
    return jobs;
}

// The words of a pack command after checking. An empty name means that the whole folder is packed.
struct PackArguments {
    bool small = false;
    bool mes = false;
    bool arc = false;
    std::string name;
};

PackArguments ParsePackArguments(const std::vector<std::string>& args)
{
    PackArguments parsed;
    bool modeGiven = false;
    for (const std::string& word : args) {
        if (word == "--fast" || word == "--small") {
            // A mode given twice is refused even when both words are the same, as in "--fast
            // --fast".
            if (modeGiven) throw UsageError("give one of --fast and --small");
            modeGiven = true;
            parsed.small = word == "--small";
        } else if (word == "--mes") {
            parsed.mes = true;
        } else if (word == "--arc") {
            parsed.arc = true;
        } else if (word.rfind("--", 0) == 0) {
            throw UsageError("unknown option " + word);
        } else if (!parsed.name.empty()) {
            throw UsageError("pack takes at most one script name");
        } else {
            parsed.name = word;
        }
    }
    if (!modeGiven) throw UsageError("pack needs --fast or --small");
    // A script name is enough by itself; packing everything must be asked for with --arc.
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

int RunPack(CommandContext& context)
{
    // The option has to be removed first, since ParsePackArguments would reject "--jobs" as
    // unknown.
    context.state.jobs = TakeJobsOption(context.args);
    const PackArguments parsed = ParsePackArguments(context.args);
    // A script name decides the run: from here on only the mode counts, and --mes and --arc have
    // no effect on it.
    if (!parsed.name.empty()) return RunPackThis(context, parsed);
    // Without --mes the Direct variant runs: "--small --arc" leads to PackAllSmallDirect, and
    // "--small --mes --arc" to PackAllSmall.
    if (parsed.small) return RunBatch(context, parsed.mes ? PackAllSmall : PackAllSmallDirect);
    return RunBatch(context, parsed.mes ? PackAllFast : PackAllFastDirect);
}

int RunGenerate(CommandContext& context)
{
    // Taken out first, so that the check for no arguments sees only what is left.
    context.state.jobs = TakeJobsOption(context.args);
    ExpectNoArguments(context, "generate");
    return RunBatch(context, GenerateArchive);
}

}  // namespace

std::vector<Command> PackCommands()
{
    return {
        {"extract", "extract", RunExtract},
        {"unpack", "unpack [NAME.mes]", RunUnpack},
        {"pack", "pack (--fast|--small) [--mes] [--arc] [--jobs N] [NAME.scr]", RunPack},
        {"generate", "generate [--jobs N]", RunGenerate},
    };
}

}  // namespace orvane::cli
