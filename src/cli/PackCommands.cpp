// extract, unpack, pack and generate.
#include "cli/Command.h"

namespace orvane::cli {

std::vector<Command> PackCommands()
{
    return {};
}

}  // namespace orvane::cli
