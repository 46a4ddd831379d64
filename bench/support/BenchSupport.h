#pragma once

#include "shell/Shell.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace orvane::bench {

// A shell for commands run in a benchmark: it shows nothing, and a reported
// error ends the benchmark, since its figure would mean nothing.
class SilentShell : public Shell {
public:
    void ShowMessage(const std::string&) override {}
    void ReportError(const Error&) override { std::abort(); }
    void ShowProgressWindow() override {}
    void SetStatusLine(const std::string&) override {}
    void SetStepLine(const std::string&) override {}
    void ShowProgressOk() override {}
    void ShowPage(const std::string&) override {}
};

// A fresh directory under the temporary folder, removed with the object.
struct ScratchDir {
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path path;
};

}  // namespace orvane::bench
