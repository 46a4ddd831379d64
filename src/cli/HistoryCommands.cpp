// undo, redo and history: the Edit menu's Undo and Redo, and the changes the
// journal keeps, from the command line.
#include "cli/Command.h"

#include "shell/FolderChange.h"

#include "journal/JournalHistory.h"
#include "shell/ChangeHistory.h"

#include <cstdio>

namespace orvane::cli {

int RunUndo(CommandContext& context)
{
    if (!context.args.empty()) throw UsageError("undo takes no arguments");
    const std::optional<JournalManifest> undone = UndoChange(context.state, context.shell);
    if (context.shell.errorReported()) return ExitStatus(context);
    context.shell.ShowMessage(undone ? "Undone: " + undone->caption : "Nothing to undo.");
    return undone ? kExitDone : kExitError;  // nothing to work on
}

int RunRedo(CommandContext& context)
{
    if (!context.args.empty()) throw UsageError("redo takes no arguments");
    const std::optional<JournalManifest> redone = RedoChange(context.state, context.shell);
    if (context.shell.errorReported()) return ExitStatus(context);
    context.shell.ShowMessage(redone ? "Redone: " + redone->caption : "Nothing to redo.");
    return redone ? kExitDone : kExitError;  // nothing to work on
}

int RunHistory(CommandContext& context)
{
    if (!context.args.empty()) throw UsageError("history takes no arguments");
    const FolderReading reading(context.state, context.shell);
    for (const std::string& line : UnsettledChanges(context.state.workDir)) context.shell.ShowWarning(line);
    std::string out;
    for (const HistoryEntry& entry : ReadHistory(context.state.workDir)) out += HistoryLine(entry) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return ExitStatus(context);
}

}  // namespace orvane::cli
