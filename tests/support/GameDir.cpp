/*
 * Builds the working directory that command tests run in: generated scripts, a chosen script and
 * sorted listings to compare with. The listings leave out the tool's state folder, so tests see
 * just the files that commands read and write.
 */
#include "GameDir.h"

#include "journal/FolderLock.h"

#include "shell/ScriptView.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace orvane::test {

const std::vector<std::string> kRunOpening = {"status: Please Wait!", "busy: on", "progress: shown"};

std::vector<std::string> RunClosing(bool warning)
{
    std::vector<std::string> calls = {"step: ", "status: Done!"};
    if (warning) calls.push_back("message: WARNING! Number of files does not match!");
    calls.push_back("progress: ok");
    return calls;
}

// A run is 00, then 3 to 9 two-byte units, then ff. The second byte of a unit lies between a0 and
// ef, so no unit holds a 00 or ff that could be taken for a run's edge. With seed 10, run 0 has 3
// + 10 % 7 = 6 units and starts with 82 e6.
Bytes GameDir::Script(unsigned seed, std::size_t runs)
{
    Bytes script;
    for (std::size_t run = 0; run < runs; ++run) {
        script.push_back(0x00);
        for (std::size_t unit = 0; unit < 3 + (seed + run) % 7; ++unit) {
            script.push_back(static_cast<std::uint8_t>(0x82));
            script.push_back(static_cast<std::uint8_t>(0xa0 + (seed * 7 + run + unit) % 80));
        }
        script.push_back(0xff);
    }
    return script;
}

std::vector<std::string> GameDir::WriteScripts(std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "s%03zu.scr", i);
        dir.Write(name, Script(static_cast<unsigned>(i)));
        names.push_back(name);
    }
    return names;
}

void GameDir::Select(const std::string& name)
{
    ChooseScript(state, shell, name);
    // The error count is not reset, only the list of calls.
    shell.calls.clear();
}

std::vector<std::string> GameDir::Files() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename() == kStateFolderName) continue;  // the tool's own lock and journal
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> GameDir::FilesEndingIn(const std::string& extension) const
{
    std::vector<std::string> names = Files();
    std::erase_if(names, [&](const std::string& name) {
        // The length is compared first, because the subtraction below would wrap around for a name
        // shorter than the extension.
        return name.size() < extension.size() ||
               name.compare(name.size() - extension.size(), extension.size(), extension) != 0;
    });
    return names;
}

}  // namespace orvane::test
