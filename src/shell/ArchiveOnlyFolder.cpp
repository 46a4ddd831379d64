#include "shell/ArchiveOnlyFolder.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "pack/Archive.h"
#include "shell/Packing.h"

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

void ExtractAndUnpackAll(AppState& state, Shell& shell)
{
    // A failed Extract writes nothing and says why; the unpack then finds no
    // ".mes" file and says nothing (or decodes those the folder already had).
    ExtractArchive(state, shell);
    UnpackAllMesFiles(state, shell);
}

}  // namespace orvane
