/*
 * Carries an export from request to disk, keeping it off the files the game and the tool depend
 * on. Destinations given by the caller are judged before any script is read; the names inside a
 * split folder are known only once the texts are built, so they are judged in a second pass before
 * the first write. Texts are gathered in memory under the folder reading and written after it
 * ends.
 */
#include "shell/ExportFiles.h"

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/RegularFile.h"
#include "journal/FolderLock.h"
#include "shell/FolderChange.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orvane {

namespace fs = std::filesystem;

namespace {

bool IsGameOrToolName(const std::string& name)
{
    // Names and extensions are listed in lowercase because they are compared with the lowercased
    // name: "A01.SCR" is caught by ".scr".
    constexpr std::array<std::string_view, 5> kNames = {"message.arc", "rv.ini", "spelling.dic", "glossary.csv",
                                                        kStateFolderName};
    constexpr std::array<std::string_view, 4> kExtensions = {".scr", ".mes", ".htm", ".log"};
    const std::string lower = AsciiLowercase(name);
    if (IsStagingFileName(name)) return true;
    if (std::find(kNames.begin(), kNames.end(), lower) != kNames.end()) return true;
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](std::string_view extension) { return lower.ends_with(extension); });
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    // With an error code, a path that does not exist yields false instead of an exception, so a
    // missing file counts as a different one.
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// True when `folder` (existing or not) is the working folder's state folder
// or lies in it, judged by the folders that exist on its way.
bool InStateFolder(const fs::path& workDir, const fs::path& folder)
{
    const fs::path state = workDir / kStateFolderName;
    std::error_code error;
    // Links are resolved in the part of the path that exists, then each parent is tried:
    // ".orvane/a/b" matches after two steps up. The root is its own parent, so the loop has to
    // break there.
    for (fs::path at = fs::weakly_canonical(folder, error); !error && !at.empty(); at = at.parent_path()) {
        if (SameFile(at, state)) return true;
        if (at == at.root_path()) break;
    }
    return false;
}

void RefuseGameOrToolFile(const fs::path& workDir, const fs::path& file)
{
    if (IsGameOrToolFile(workDir, file)) {
        throw InputError(file, "is a file the game or the tool uses; an export does not overwrite it");
    }
}

void RefuseStateFolder(const fs::path& workDir, const fs::path& folder)
{
    if (InStateFolder(workDir, folder)) {
        throw InputError(folder, "is the tool's own folder; an export does not write there");
    }
}

}  // namespace

bool IsGameOrToolFile(const fs::path& workDir, const fs::path& file)
{
    const fs::path absolute = fs::absolute(file).lexically_normal();
    const fs::path parent = absolute.parent_path();
    if (InStateFolder(workDir, parent)) return true;
    // The name rule holds only directly in the working folder; "out/a01.scr" below it may be
    // written.
    return SameFile(parent, workDir) && IsGameOrToolName(absolute.filename().string());
}

std::vector<ExportedFile> ExportToFiles(const AppState& state, Shell& shell, const ExchangeFormat& format,
                                        const std::vector<std::string>& scripts, ExportOptions options,
                                        const ExportDestination& destination)
{
    if (destination.file) RefuseGameOrToolFile(state.workDir, *destination.file);
    if (destination.folder) {
        CheckSplitFolder(state.workDir, *destination.folder);
        RefuseStateFolder(state.workDir, *destination.folder);
    }
    // The destination decides the layout, whatever the caller set.
    options.split = destination.folder.has_value();
    std::vector<ExportedFile> files;
    {
        const FolderReading reading(state, shell);
        files = ExportTranslations(state.workDir, format, scripts, options);
    }
    if (destination.folder) {
        // All names are checked before the first file is written, so a refusal leaves no partial
        // set.
        for (const ExportedFile& file : files) RefuseGameOrToolFile(state.workDir, *destination.folder / file.name);
        WriteSplitFiles(*destination.folder, files);
    } else if (destination.file) {
        // An export that is not split returns exactly one file, even without entries, so front()
        // is valid.
        WriteWholeFile(*destination.file, AsBytes(files.front().text));
    }
    return files;
}

}  // namespace orvane
