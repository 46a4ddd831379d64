// list, page and pages: opening a script as the file list does, writing one
// page, writing all pages.
#include "cli/Command.h"

#include "cli/Arguments.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/FolderChange.h"
#include "shell/ScriptView.h"
#include "shell/Pages.h"
#include "render/PageWriter.h"

#include <cstdio>
#include <optional>

namespace orvane::cli {

namespace {

std::string ScriptNameArgument(const CommandContext& context)
{
    if (context.args.size() != 1) throw UsageError("give one script name");
    return ScriptName(context.args[0]);
}

int RunList(CommandContext& context)
{
    LoadPageOptionsAndFlags(context);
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
    LoadPageOptionsAndFlags(context);
    const std::string name = ScriptNameArgument(context);
    FolderChange change(context.state, context.shell, {"page", "page of " + name});
    const Bytes script = ReadScriptFile(context.state.Files(), context.state.InWorkDir(name));
    WritePage(context.state.Files(), script, context.state.pageOptions, context.state.InWorkDir(PageFileName(name)));
    change.Commit();
    return ExitStatus(context);
}

int RunPages(CommandContext& context)
{
    LoadPageOptionsAndFlags(context);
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
