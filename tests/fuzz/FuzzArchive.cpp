// Extract over any archive bytes: it must end, write only bare file names in
// the working directory, and report what it refuses instead of crashing.
#include "base/Errors.h"
#include "base/FileIo.h"
#include "pack/Archive.h"
#include "shell/AppState.h"
#include "shell/Packing.h"
#include "shell/Shell.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class QuietShell : public orvane::Shell {
public:
    void ShowMessage(const std::string&) override {}
    void ReportError(const orvane::Error&) override {}
    void ShowProgressWindow() override {}
    void SetStatusLine(const std::string&) override {}
    void SetStepLine(const std::string&) override {}
    void ShowProgressOk() override {}
    void ShowPage(const std::string&) override {}
};

// One working directory for the whole run, inside a parent that must hold
// nothing but it after every input.
const fs::path& Parent()
{
    static const fs::path parent = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "orvane-fuzz-archive-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        fs::create_directory(fs::path(pattern) / "game");
        return fs::path(pattern);
    }();
    return parent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvane;
    if (size > (1u << 20)) return 0;
    const fs::path game = Parent() / "game";
    WriteWholeFile(game / kArchiveFileName, ByteView(data, size));

    AppState state;
    state.workDir = game;
    QuietShell shell;
    ExtractArchive(state, shell);

    for (const fs::directory_entry& entry : fs::directory_iterator(Parent())) {
        if (entry.path().filename() != "game") std::abort();  // something was written outside
    }
    // Only bare files beside the archive, and the tool's own folder (its lock
    // and journal), which goes too so that each input starts afresh.
    for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
        const std::string name = entry.path().filename().string();
        const bool ownFolder = name == ".orvane" && entry.is_directory();
        if (!ownFolder && (!entry.is_regular_file() || !IsBareFileName(name))) std::abort();
        fs::remove_all(entry.path());
    }
    return 0;
}
