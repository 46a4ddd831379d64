// Preloaded into orvane-cli by the fault tests: with ORVANE_KILL_AT_RENAME=N
// in the environment, the process kills itself with SIGKILL right after its
// Nth successful rename(2), the step at which a change becomes visible file
// by file. Without the variable every rename is passed through untouched.
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

using RenameFunction = int (*)(const char*, const char*);

long KillAt()
{
    const char* text = getenv("ORVANE_KILL_AT_RENAME");
    return text ? strtol(text, nullptr, 10) : 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    static const RenameFunction real = reinterpret_cast<RenameFunction>(dlsym(RTLD_NEXT, "rename"));
    static const long killAt = KillAt();
    static long renames = 0;
    const int result = real(from, to);
    if (result == 0 && killAt > 0 && ++renames == killAt) kill(getpid(), SIGKILL);
    return result;
}
