// check, replace and rename: "Check scripts", the phrase editor's "Apply" and
// the name editor's "OK", driven from the command line. replay is in
// EditReplay.cpp.
#include "cli/Command.h"

#include "shell/FolderChange.h"

#include "base/Errors.h"
#include "cli/Arguments.h"
#include "cli/EditProgress.h"
#include "shell/CheckAllScripts.h"
#include "shell/EditorChanges.h"
#include "shell/NameEditor.h"
#include "text/Fit.h"
#include "text/NamePrefix.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"

namespace orvane::cli {

int RunCheck(CommandContext& context)
{
    if (!context.args.empty()) throw UsageError("check takes no arguments");
    // Named so that it lives until the function returns, through both the check and the exit
    // status; an unnamed temporary would be destroyed at the end of this line.
    const FolderReading reading(context.state, context.shell);
    const bool damaged = CheckAllScripts(context.state, context.shell);
    // Damage is a finding and not an error, so it has a status of its own, the one the help
    // describes as "check found damage".
    return ExitStatus(context, damaged ? kExitFound : kExitDone);
}

// Replaces what follows the speaker tag in one list line. The tag is taken from the old phrase and
// put in front of the new text, so the text argument is given without it.
int RunReplace(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (arguments.positional.size() != 2) throw UsageError("replace needs NAME.scr and LINE");
    const std::string name = ScriptName(arguments.positional[0]);
    const std::size_t line = LineNumber(arguments.positional[1]);
    const bool fit = arguments.Has("--fit");
    const Bytes text = fit ? FittedTextArgument(arguments, "--text", "--text-file")
                           : TextArgument(context, arguments, "--text", "--text-file");
    // Refused before the page options are loaded and the script is opened, so an empty text leaves
    // the state as it was.
    if (text.empty()) throw InputError("", "the new text is empty, so Apply stays disabled");

    LoadPageOptions(context);
    const std::optional<std::size_t> index = OpenScriptOnLine(context, name, line);
    if (!index) return ExitStatus(context);
    AppState& state = context.state;
    const Bytes oldPhrase = PhraseOfListLine(state.phrases, *index);
    const Bytes prefix = FindNamePrefix(oldPhrase);
    // Only --fit depends on the tag's length, because the laid-out text has to follow it; without
    // --fit the same line is accepted.
    if (fit && !FitCanFollowTag(prefix)) {
        throw InputError(state.selectedScriptName, "the speaker tag of line " + std::to_string(line) +
                                                       " has an odd length, so --fit cannot lay out the text");
    }
    const Bytes newPhrase = ComposePhrase(prefix, text);
    const bool quiet = arguments.Has("--quiet");
    // Quiet is tested first, so with --quiet the bar is off even when stderr is a terminal. The
    // shell is declared before the progress object, which keeps a reference to it.
    PackProgressShell shell(context.shell, !quiet && PackProgressShell::StderrIsTerminal());
    EditProgress progress(shell, quiet);
    // The change carries both the entry and the old and new phrase; --only-this travels with it as
    // the scope. The callback passes each file label on to progress during the call, so capturing
    // by reference is enough.
    const ChangeResult result = ApplyPhraseChange(
        state, shell, {*index, state.phrases.entries[*index], oldPhrase, newPhrase, arguments.Has("--only-this")},
        [&](const std::string& file) { progress.FileLabelChanged(file); });
    // The counts are announced only for a change that ran to its end; after any other end, the
    // exit status is left to tell the outcome.
    if (result.end == ChangeEnd::Finished) shell.ShowMessage(PhrasesChangedMessage(result.counts));
    return ExitStatus(context);
}

int RunRename(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (arguments.positional.size() != 2) throw UsageError("rename needs NAME.scr and LINE");
    const std::string name = ScriptName(arguments.positional[0]);
    const std::size_t line = LineNumber(arguments.positional[1]);
    const Bytes newName = TextArgument(context, arguments, "--name", "--name-file");

    if (newName.empty()) throw InputError("", "the new name is empty, so OK stays disabled");

    LoadPageOptions(context);
    const std::optional<std::size_t> index = OpenScriptOnLine(context, name, line);
    if (!index) return ExitStatus(context);
    // The line serves only to pick the speaker tag. ApplyRename below is given the old tag and the
    // new one, not the line, so this is not an edit of a single list line as in RunReplace.
    const std::optional<Bytes> oldPrefix = RenamableSpeakerTag(context.state, context.shell, *index);
    if (!oldPrefix) return kExitError;  // no name prefix, or one that cannot be renamed
    const bool quiet = arguments.Has("--quiet");
    PackProgressShell shell(context.shell, !quiet && PackProgressShell::StderrIsTerminal());
    EditProgress progress(shell, quiet);
    // The new name is typed bare, and BuildNamePrefix makes the whole tag of it, so that both
    // sides of the rename are complete prefixes.
    const ChangeResult result = ApplyRename(context.state, shell, *oldPrefix, BuildNamePrefix(newName),
                                            [&](const std::string& file) { progress.FileLabelChanged(file); });
    if (result.end == ChangeEnd::Finished) shell.ShowMessage(NamesChangedMessage(result.counts));
    return ExitStatus(context);
}

}  // namespace orvane::cli
