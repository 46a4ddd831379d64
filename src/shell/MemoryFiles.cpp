/*
 * Keeps the translation-memory files of a game folder and writes the game's own pairs out as TMX.
 * Loading, adding and removing work on one subfolder of the working folder, and adding and
 * removing hold the folder lock while they touch it. Exporting reads the game's runs instead and
 * writes to a path the caller picks.
 */
#include "shell/MemoryFiles.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/FileNames.h"
#include "base/RegularFile.h"
#include "journal/FolderLock.h"
#include "shell/FolderChange.h"
#include "shell/GameRuns.h"

#include <set>
#include <utility>

namespace orvane {

namespace {

// 536,870,912 bytes, the limit handed to each read of a memory file here, when parsing as well as
// when copying.
constexpr std::size_t kLargestMemoryFile = 512 * 1024 * 1024;

std::filesystem::path MemoryFolderOf(const std::filesystem::path& workDir)
{
    return workDir / kMemoryFolder;
}

std::vector<TmxUnit> ReadMemoryFile(const std::filesystem::path& file)
{
    const Bytes bytes = ReadWholeFile(file, kLargestMemoryFile);
    // The view borrows `bytes`, which therefore has to live until the parser returns.
    return ReadTmx(file.filename().string(),
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::vector<MemoryFile> LoadMemoryFiles(const std::filesystem::path& workDir)
{
    const std::filesystem::path folder = MemoryFolderOf(workDir);
    std::error_code error;
    // With the error code passed in, a missing folder yields an empty list instead of an
    // exception.
    if (!std::filesystem::is_directory(folder, error)) return {};
    std::vector<MemoryFile> files;
    for (const DirEntry& entry : SearchDirectory(folder, "*.tmx"))
        files.push_back({entry.name, ReadMemoryFile(folder / entry.name)});
    return files;
}

MemoryFile AddMemoryFile(AppState& state, Shell& shell, const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    if (!IsBareFileName(name) || name.starts_with(".")) throw InputError(name, "is not a name a memory file can take");
    // Parsed before the lock is taken and before anything is written, so a file the parser rejects
    // leaves the folder as it was.
    MemoryFile added{name, ReadMemoryFile(file)};
    const FolderLock lock = TakeFolderLock(state.workDir, shell);
    StateFolder(state.workDir);
    const std::filesystem::path folder = MemoryFolderOf(state.workDir);
    std::error_code error;
    // A link or a file in its place could send the copy anywhere: only a folder of our own is written into.
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    // The status is that of a link itself, so even a link to a real folder is refused. A path with
    // nothing there passes and is created below.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        throw InputError(folder, "is not a folder; the translation memory keeps its files in a folder of that name");
    }
    // Creates the last level only, so the parent has to exist by now. A folder already there is no
    // error.
    std::filesystem::create_directory(folder, error);
    if (error) throw IoError(folder, error.value());
    WriteWholeFile(folder / name, ReadWholeFile(file, kLargestMemoryFile));
    return added;
}

bool RemoveMemoryFile(AppState& state, Shell& shell, const std::string& name)
{
    // Joining an absolute path would discard the memory folder, so the name is checked before the
    // path is built.
    if (!IsBareFileName(name)) throw InputError(name, "is not a bare file name");
    const FolderLock lock = TakeFolderLock(state.workDir, shell);
    const std::filesystem::path file = MemoryFolderOf(state.workDir) / name;
    if (!ExistingRegularFile(file)) return false;
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) throw IoError(file, error.value());
    return true;
}

std::size_t ExportGameMemory(AppState& state, const std::filesystem::path& file, const std::string& toolVersion)
{
    // The name must say TMX, so that a slip of the hand never writes pairs over a script or the archive.
    if (!MatchesPattern(file.filename().string(), "*.tmx"))
        throw InputError(file.filename(), "is not a TMX file name (NAME.tmx)");
    const GameRuns game = LoadGameRuns(state.workDir);
    std::vector<TmxUnit> units;
    // The views point into the texts held by `game`, which is declared first and so outlives the
    // set.
    std::set<std::pair<std::string_view, std::string_view>> seen;
    if (game.withOriginal) {
        for (const TranslationRun& run : game.runs) {
            if (run.status != RunStatus::Translated || run.originalReadable.empty() || run.readable.empty()) continue;
            // Both sides form the key: runs A-x, A-x and A-y give two units, A-x and A-y.
            if (!seen.emplace(run.originalReadable, run.readable).second) continue;
            units.push_back({run.originalReadable, run.readable, 0});
        }
    }
    // Reached with no units too: a folder without originals still gets a file written, and the
    // count returned is 0.
    const std::string text = WriteTmx(units, {"Orvane", toolVersion});
    WriteWholeFile(file, AsBytes(text));
    return units.size();
}

}  // namespace orvane
