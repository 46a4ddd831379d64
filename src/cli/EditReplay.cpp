// replay: the update dialog on the terminal. Each record's file, OLD and NEW
// are shown on stderr, and the user answers OK, Skip or Exit (or switches
// "This phrase only") on stdin; --yes answers OK to every record, with the
// record's own scope. The tool's messages go to stdout as for every command.
#include "cli/Command.h"

#include "base/Errors.h"
#include "cli/Arguments.h"
#include "cli/EditProgress.h"
#include "render/ReadableText.h"
#include "shell/UpdateDialog.h"

#include <cstdio>
#include <iostream>

namespace orvane::cli {

namespace {

enum class Answer { Ok, Skip, Exit, Toggle };

void ShowRecord(const UpdateDialogFields& fields)
{
    std::fprintf(stderr, "File: %s\nOLD: %s\nNEW: %s\nThis phrase only: %s\n", fields.recordFile.c_str(),
                 ReadableText(fields.oldText).c_str(), ReadableText(fields.newText).c_str(),
                 fields.thisPhraseOnly ? "yes" : "no");
}

Answer Ask(const UpdateDialogFields& fields)
{
    for (;;) {
        std::fputs(fields.okEnabled ? "[o]k, [s]kip, [e]xit, [t]his phrase only on/off? " : "[s]kip, [e]xit? ", stderr);
        std::fflush(stderr);
        std::string line;
        if (!std::getline(std::cin, line)) return Answer::Exit;
        const char first = line.empty() ? '\0' : static_cast<char>(line[0] | 0x20);
        if (first == 'o' && fields.okEnabled) return Answer::Ok;
        if (first == 't' && fields.okEnabled) return Answer::Toggle;
        if (first == 's') return Answer::Skip;
        if (first == 'e') return Answer::Exit;
    }
}

Answer Choose(const UpdateDialogFields& fields, bool yes, bool quiet)
{
    // Answered by --yes, a quiet replay need not show what it accepts.
    if (fields.okEnabled && !(yes && quiet)) ShowRecord(fields);
    if (!yes) return Ask(fields);
    return fields.okEnabled ? Answer::Ok : Answer::Skip;
}

// Leaves the replay at a record that "OK" could not apply.
void StopAtRecord(CommandContext& context, UpdateDialog& dialog)
{
    const std::size_t record = dialog.recordNumber();
    dialog.Exit();
    if (!context.shell.errorReported()) {
        context.shell.ReportError(
            InputError(context.state.workDir,
                       "record " + std::to_string(record) + " was not applied: there is no *.scr file here"));
    }
}

}  // namespace

int RunReplay(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (arguments.positional.size() != 1) throw UsageError("replay needs one LOG");
    const std::filesystem::path log = InWorkDirOrAbsolute(context, arguments.positional[0]);

    // The page options are those the tool started with (the settings of the
    // directory given with -C); the log's folder then becomes the working
    // directory.
    LoadPageOptions(context);
    const bool quiet = arguments.Has("--quiet");
    PackProgressShell shell(context.shell, !quiet && PackProgressShell::StderrIsTerminal());
    EditProgress progress(shell, quiet);
    UpdateDialog dialog(context.state, shell, progress);
    if (!dialog.Open(log)) return ExitStatus(context);
    // Answered by --yes, the whole replay is one change of the folder, each
    // changed script written once at the end.
    if (arguments.Has("--yes") && dialog.fields().visible) dialog.BeginOneChange();
    while (dialog.fields().visible) {
        const UpdateDialogFields& fields = dialog.fields();
        if (!fields.okEnabled && !fields.skipEnabled) {
            dialog.Exit();
            break;
        }
        switch (Choose(fields, arguments.Has("--yes"), quiet)) {
        case Answer::Ok: {
            const std::size_t record = dialog.recordNumber();
            dialog.Accept();
            // "OK" stays on its record after an error, or when there is no
            // script to apply it to; answering OK again would change nothing.
            if (arguments.Has("--yes") && dialog.fields().visible && dialog.fields().okEnabled &&
                dialog.recordNumber() == record) {
                StopAtRecord(context, dialog);
            }
            break;
        }
        case Answer::Skip: dialog.Skip(); break;
        case Answer::Toggle: dialog.SetThisPhraseOnly(!fields.thisPhraseOnly); break;
        case Answer::Exit: dialog.Exit(); break;
        }
    }
    return dialog.stoppedOnMissingScript() ? kExitError : ExitStatus(context);
}

}  // namespace orvane::cli
