#pragma once

#include "Hex.h"
#include "RecordingShell.h"
#include "TempDir.h"
#include "shell/AppState.h"
#include "shell/DialogView.h"
#include "shell/ScriptView.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::test {

// A working directory of scripts and the state of a main window working in it.
class EditFixture : public ::testing::Test {
protected:
    EditFixture() { state.workDir = dir.path(); }

    // Chooses the script as a click in the file list does, then forgets what
    // that showed, so a test sees only what the command under test shows.
    void Choose(const std::string& name)
    {
        ChooseScript(state, shell, name);
        ASSERT_FALSE(shell.HasError()) << shell.calls.back();
        shell.calls.clear();
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Read(const std::string& name) const { return ToHex(dir.Read(name)); }

    TempDir dir;
    AppState state;
    RecordingShell shell;
};

// A byte string written as a literal, zero bytes included.
template <std::size_t N>
std::string Raw(const char (&text)[N])
{
    return std::string(text, N - 1);
}

}  // namespace orvane::test
