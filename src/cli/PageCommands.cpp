// list, page and pages: opening a script as the file list does, writing one
// page, writing all pages.
#include "cli/Command.h"

#include "cli/Arguments.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "render/PageWriter.h"
#include "render/ReadableText.h"
#include "script/PhraseList.h"
#include "shell/FolderChange.h"
#include "shell/OriginalGame.h"
#include "shell/Pages.h"
#include "shell/ScriptView.h"
#include "shell/SharedSpeller.h"

#include <cstdio>
#include <optional>

namespace orvane::cli {

namespace {

// Used after the page options have been loaded from the arguments, so that only the script name
// should remain to be counted.
std::string ScriptNameArgument(const CommandContext& context)
{
    if (context.args.size() != 1) throw UsageError("give one script name");
    return ScriptName(context.args[0]);
}

// "LINE [ADDRESS] TEXT", and " ⟵ ORIGINAL" after a run that differs from its
// original; all in UTF-8.
std::string ReadableListing(const AppState& state, const std::string& name)
{
    const std::optional<OriginalGame> original = OriginalGame::Open(state.workDir);
    const std::vector<TextRun> runs = ListTextRuns(state.script);
    SharedSpeller speller(state.workDir);
    std::string out;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const TextRun* was = original ? original->Run(name, k + 1) : nullptr;
        std::string line = std::to_string(k + 1) + " " + ListLinePrefix(runs[k].address);
        line.resize(line.size() - 1);  // one blank after the address, not two
        line += ReadableRunText(runs[k].text, was, &speller);
        if (DiffersFromOriginal(runs[k].text, was)) line += " \u27F5 " + ReadableOriginalRun(was->text, &speller);
        out += line + "\n";
    }
    return out;
}

}  // namespace

int RunList(CommandContext& context)
{
    LoadPageOptionsAndFlags(context);
    const Arguments arguments = SplitArguments(context);
    if (arguments.positional.size() != 1) throw UsageError("give one script name");
    const std::string name = ScriptName(arguments.positional[0]);
    // Exclusive: listing a script writes its page when it has none.
    const FolderWriting writing(context.state, context.shell);
    ChooseScript(context.state, context.shell, name);
    if (context.shell.errorReported()) return kExitError;
    std::string out;
    if (arguments.Has("--readable")) {
        out = ReadableListing(context.state, name);
    } else {
        for (const std::string& line : context.state.phrases.lines) out += line + "\n";
        out += context.state.phrases.countLabel + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return ExitStatus(context);
}

// Writes the page of one script, reading the file directly without choosing it as the list command
// does.
int RunPage(CommandContext& context)
{
    LoadPageOptionsAndFlags(context);
    const std::string name = ScriptNameArgument(context);
    // The change is opened before the script is read and committed only after the page is written;
    // an exception in between leaves this function without a Commit.
    FolderChange change(context.state, context.shell, {"page", "page of " + name});
    const Bytes script = ReadScriptFile(context.state.Files(), context.state.InWorkDir(name));
    WritePage(context.state.Files(), script, context.state.pageOptions, context.state.InWorkDir(PageFileName(name)));
    change.Commit();
    return ExitStatus(context);
}

int RunPages(CommandContext& context)
{
    LoadPageOptionsAndFlags(context);
    // Checked after the page options are loaded, because the command accepts those options but no
    // other word.
    if (!context.args.empty()) throw UsageError("pages takes no file name");
    WriteAllPages(context.state, context.shell);
    return ExitStatus(context);
}

}  // namespace orvane::cli
