// check, replace and rename: "Check scripts", the phrase editor's "Apply" and
// the name editor's "OK", driven from the command line. replay is in
// EditReplay.cpp.
#include "cli/Command.h"

#include "app/Checker.h"
#include "app/Errors.h"
#include "cli/EditArguments.h"
#include "cli/EditProgress.h"
#include "edit/NameEditor.h"
#include "edit/PhraseEditor.h"

namespace orvane::cli {

int RunReplay(CommandContext& context);

namespace {

int RunCheck(CommandContext& context)
{
    if (!context.args.empty()) throw UsageError("check takes no arguments");
    const bool damaged = Html1Click(context.state, context.shell);
    return ExitStatus(context, damaged ? kExitFound : kExitDone);
}

int RunReplace(CommandContext& context)
{
    const EditArguments arguments =
        SplitEditArguments(context.args, {"--text", "--text-file"}, {"--only-this", "--fit"});
    if (arguments.positional.size() != 2) throw UsageError("replace needs NAME.scr and LINE");
    const std::string name = ScriptName(arguments.positional[0]);
    const std::size_t line = LineNumber(arguments.positional[1]);
    const bool fit = arguments.Has("--fit");
    const Bytes text = fit ? FittedTextArgument(arguments, "--text", "--text-file")
                           : TextArgument(context, arguments, "--text", "--text-file");

    LoadPageOptions(context);
    const std::optional<std::size_t> index = OpenScriptOnLine(context, name, line);
    if (!index) return ExitStatus(context);
    EditProgress progress;
    PhraseEditor editor(context.state, context.shell, progress);
    editor.Open(*index);
    // Fit lays text out from a unit boundary; behind an odd speaker tag its
    // units would be shifted by one byte.
    if (fit && editor.fields().nameLabel.size() % 2 != 0) {
        throw InputError(context.state.selectedScriptName, "the speaker tag of line " + std::to_string(line) +
                                                               " has an odd length, so --fit cannot lay out the text");
    }
    editor.CheckBox1Click(arguments.Has("--only-this"));
    editor.EditChange(text);
    if (!editor.fields().applyEnabled) throw InputError("", "the new text is empty, so Apply stays disabled");
    editor.Button1Click();
    return ExitStatus(context);
}

int RunRename(CommandContext& context)
{
    const EditArguments arguments = SplitEditArguments(context.args, {"--name", "--name-file"}, {});
    if (arguments.positional.size() != 2) throw UsageError("rename needs NAME.scr and LINE");
    const std::string name = ScriptName(arguments.positional[0]);
    const std::size_t line = LineNumber(arguments.positional[1]);
    const Bytes newName = TextArgument(context, arguments, "--name", "--name-file");

    LoadPageOptions(context);
    const std::optional<std::size_t> index = OpenScriptOnLine(context, name, line);
    if (!index) return ExitStatus(context);
    EditProgress progress;
    NameEditor editor(context.state, context.shell, progress);
    if (!editor.Open(*index)) return kExitError;  // no name prefix, or one that cannot be renamed
    editor.Edit1Change(newName);
    if (!editor.fields().okEnabled) throw InputError("", "the new name is empty, so OK stays disabled");
    editor.oButtonClick();
    return ExitStatus(context);
}

}  // namespace

std::vector<Command> EditCommands()
{
    return {
        {"check", "check", RunCheck},
        {"replace", "replace NAME.scr LINE (--text TEXT | --text-file FILE) [--only-this] [--fit]", RunReplace},
        {"rename", "rename NAME.scr LINE (--name TEXT | --name-file FILE)", RunRename},
        {"replay", "replay LOG [--yes]", RunReplay},
    };
}

}  // namespace orvane::cli
