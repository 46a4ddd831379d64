#include "shell/ArchiveOnlyFolder.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "pack/Archive.h"
#include "shell/Packing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orvane {

bool HoldsArchiveWithoutScripts(const std::filesystem::path& workDir)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(workDir / kArchiveFileName, error)) return false;
    try {
        return SearchDirectory(workDir, "*.scr").empty();
    } catch (const Error&) {
        // A folder that cannot be listed is left for the file list to report.
        return false;
    }
}

namespace {

// The two commands run as one step say each thing once: Extract's closing
// "Done!" box is left out (the unpack's progress window ends with its own
// "Done!" and OK), and a message the first command showed (that the game's
// scripts already hold Russian text, so no original is kept) is not shown
// again by the second.
class OncePerFact : public ForwardingShell {
public:
    using ForwardingShell::ForwardingShell;

    void ShowMessage(const std::string& text) override
    {
        if (text == "Done!" || Seen(text)) return;
        ForwardingShell::ShowMessage(text);
    }
    void ShowRefusal(const std::string& text) override
    {
        if (!Seen(text)) ForwardingShell::ShowRefusal(text);
    }

private:
    bool Seen(const std::string& text)
    {
        if (std::find(shown_.begin(), shown_.end(), text) != shown_.end()) return true;
        shown_.push_back(text);
        return false;
    }

    std::vector<std::string> shown_;
};

}  // namespace

void ExtractAndUnpackAll(AppState& state, Shell& shell)
{
    // A failed Extract writes nothing and says why; the unpack then finds no
    // ".mes" file and says nothing (or decodes those the folder already had).
    OncePerFact once(shell);
    ExtractArchive(state, once);
    UnpackAllMesFiles(state, once);
}

}  // namespace orvane
