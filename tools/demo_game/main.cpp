// orvane-demo-game DIR: writes the demo game's compiled and compressed scripts, its archive and its
// untranslated original into DIR.

#include "DemoGame.h"
#include "base/Errors.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace {

int Usage()
{
    std::fputs(
        "usage: orvane-demo-game DIR\n"
        "Writes the demo game's 221 compiled scripts (a01.scr ... m17.scr) into DIR,\n"
        "with their compressed scripts (.mes) and message.arc, and the untranslated\n"
        "original in DIR/.orvane/original, creating DIR if needed.\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return Usage();
    const std::string_view dir = argv[1];
    if (dir.empty() || dir.front() == '-') return Usage();
    try {
        orvane::demo::WriteDemoGame(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvane-demo-game: %s\n", error.what());
        return 1;
    }
    return 0;
}
