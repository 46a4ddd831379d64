// check, replace, rename and replay.
#include "cli/Command.h"

namespace orvane::cli {

std::vector<Command> EditCommands()
{
    return {};
}

}  // namespace orvane::cli
