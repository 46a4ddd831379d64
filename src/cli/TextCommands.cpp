// fit: how Fit lays out a typed text, and how the page will read it, without
// touching any script.
#include "cli/Command.h"

#include "base/Hex.h"
#include "render/ReadableText.h"
#include "text/Fit.h"

#include <cstdio>

namespace orvane::cli {

// Two lines on stdout: the stored bytes in hex, then the page's reading. The
// look-alikes Fit chose are told on stderr.
int RunFit(CommandContext& context)
{
    if (context.args.size() != 1) throw UsageError("fit needs one TEXT");
    const FitResult result = FitTypedText(context.args[0]);
    if (!result.fitted()) {
        std::fprintf(stderr, "orvane-cli: %s\n", DescribeRefusal(*result.refusal).c_str());
        return kExitNotLaidOut;
    }
    for (const FitSubstitution& substitution : result.substitutions) {
        std::fprintf(stderr, "orvane-cli: %s\n", DescribeSubstitution(substitution).c_str());
    }
    const std::string out = HexBytes(result.stored) + "\n" + ReadableText(result.stored) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitDone;
}

}  // namespace orvane::cli
