#pragma once

#include "base/Bytes.h"
#include "shell/AppState.h"
#include "support/RecordingShell.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace orvane::test {

// A working directory with its application state and a recording shell, the
// setting of every pack and unpack command test.
struct GameDir {
    GameDir() { state.workDir = dir.path(); }

    // A small compiled script of text runs, different for every `seed`.
    static Bytes Script(unsigned seed, std::size_t runs = 20);
    // Scripts "s000.scr", "s001.scr", ... with their bytes.
    std::vector<std::string> WriteScripts(std::size_t count);
    // Chooses a script as the file list does and clears the recorded calls.
    void Select(const std::string& name);

    // The names of the files in the directory, sorted.
    std::vector<std::string> Files() const;
    std::vector<std::string> FilesEndingIn(const std::string& extension) const;

    TempDir dir;
    AppState state;
    RecordingShell shell;
};

// Progress-window calls that open a pack run, and those that end it.
extern const std::vector<std::string> kRunOpening;
std::vector<std::string> RunClosing(bool warning);

}  // namespace orvane::test
