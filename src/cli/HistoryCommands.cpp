// undo, redo and history: the Edit menu's Undo and Redo, and the changes the
// journal keeps, from the command line.
#include "cli/Command.h"

#include "base/JournalHistory.h"
#include "shell/ChangeHistory.h"

#include <cstdio>

namespace orvane::cli {

namespace {

int RunUndo(CommandContext& context)
{
    if (!context.args.empty()) throw UsageError("undo takes no arguments");
    UndoChange(context.state, context.shell);
    return ExitStatus(context);
}

int RunRedo(CommandContext& context)
{
    if (!context.args.empty()) throw UsageError("redo takes no arguments");
    RedoChange(context.state, context.shell);
    return ExitStatus(context);
}

int RunHistory(CommandContext& context)
{
    if (!context.args.empty()) throw UsageError("history takes no arguments");
    std::string out;
    for (const HistoryEntry& entry : ReadHistory(context.state.workDir)) out += HistoryLine(entry) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return ExitStatus(context);
}

}  // namespace

std::vector<Command> HistoryCommands()
{
    return {
        {"undo", "undo", RunUndo},
        {"redo", "redo", RunRedo},
        {"history", "history", RunHistory},
    };
}

}  // namespace orvane::cli
