// list, page and pages: opening a script as the file list does, writing one
// page, writing all pages.
#include "cli/Command.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/ScriptView.h"
#include "shell/Settings.h"
#include "shell/Pages.h"
#include "render/PageWriter.h"

#include <cstdio>
#include <optional>

namespace orvane::cli {

namespace {

std::uint8_t ParseOptionNumber(const std::string& option, const std::string& value,
                               std::initializer_list<const char*> names)
{
    std::uint8_t index = 1;
    for (const char* name : names) {
        if (value == name) return index;
        ++index;
    }
    if (value.size() == 1 && value[0] >= '1' && value[0] <= '4') return static_cast<std::uint8_t>(value[0] - '0');
    throw UsageError(option + " takes 1 to 4, not '" + value + "'");
}

// The page options: those of "rv.ini" in the working directory when it can be
// read (the fourth to sixth values; any value it does not reach keeps its
// default), then the command line's own.
PageOptions ResolvePageOptions(CommandContext& context)
{
    PageOptions options;
    const SettingsReadResult settings = ReadSettings(context.state.InWorkDir(kSettingsFileName));
    if (settings.status == SettingsStatus::Read) options = settings.settings.pageOptions;

    std::vector<std::string> rest;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        const std::string& word = context.args[i];
        if (word == "--anchors" || word == "--ext" || word == "--height") {
            if (i + 1 >= context.args.size()) throw UsageError(word + " needs a value");
            const std::string& value = context.args[++i];
            if (word == "--anchors") options.anchorMode = ParseOptionNumber(word, value, {});
            if (word == "--ext") options.imageExtension = ParseOptionNumber(word, value, {"jpg", "png", "gif", "bmp"});
            if (word == "--height") options.heightLimit = value;
        } else {
            rest.push_back(word);
        }
    }
    context.args = rest;
    return options;
}

std::string ScriptNameArgument(const CommandContext& context)
{
    if (context.args.size() != 1) throw UsageError("give one script name");
    const std::string& name = context.args[0];
    if (!IsBareFileName(name)) throw UsageError("'" + name + "' is not a file name of the working directory");
    return name;
}

int RunList(CommandContext& context)
{
    context.state.pageOptions = ResolvePageOptions(context);
    const std::string name = ScriptNameArgument(context);
    ChooseScript(context.state, context.shell, name);
    if (context.shell.errorReported()) return kExitError;
    std::string out;
    for (const std::string& line : context.state.phrases.lines) out += line + "\n";
    out += context.state.phrases.countLabel + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return ExitStatus(context);
}

int RunPage(CommandContext& context)
{
    context.state.pageOptions = ResolvePageOptions(context);
    const std::string name = ScriptNameArgument(context);
    const Bytes script = ReadScriptFile(context.state.InWorkDir(name));
    WritePage(script, context.state.pageOptions, context.state.InWorkDir(PageFileName(name)));
    return ExitStatus(context);
}

int RunPages(CommandContext& context)
{
    context.state.pageOptions = ResolvePageOptions(context);
    if (!context.args.empty()) throw UsageError("pages takes no file name");
    WriteAllPages(context.state, context.shell);
    return ExitStatus(context);
}

}  // namespace

std::vector<Command> PageCommands()
{
    const std::string options = " [--anchors 1..4] [--ext 1..4|jpg|png|gif|bmp] [--height TEXT]";
    return {
        {"list", "list NAME.scr", RunList},
        {"page", "page NAME.scr" + options, RunPage},
        {"pages", "pages" + options, RunPages},
    };
}

}  // namespace orvane::cli
