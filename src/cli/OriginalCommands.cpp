// original: what original game is kept beside the work, and setting it.
#include "cli/Command.h"

#include "shell/FolderChange.h"

#include "shell/OriginalCapture.h"

#include <cstdio>

namespace orvane::cli {

int RunOriginal(CommandContext& context)
{
    const std::vector<std::string>& args = context.args;
    if (args.empty()) {
        const FolderReading reading(context.state, context.shell);
        const std::string out = DescribeOriginal(context.state.workDir);
        std::fwrite(out.data(), 1, out.size(), stdout);
        return kExitDone;
    }
    if (args.size() != 2 || args[0] != "set") throw UsageError("original takes nothing, or set PATH");
    SetOriginalGame(context.state, context.shell, args[1]);
    return ExitStatus(context);
}

}  // namespace orvane::cli
