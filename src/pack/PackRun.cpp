// The pack run behind every "ARC" command.
#include "app/Errors.h"
#include "app/FileIo.h"
#include "app/ParallelMap.h"
#include "app/ScriptView.h"
#include "pack/Archive.h"
#include "pack/Coder.h"
#include "pack/PackCommands.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace orvane {

namespace {

// The files of the run, in directory search order. A pattern with a folder
// part is the full name of the selected script: the run takes just that file.
std::vector<DirEntry> FindRunFiles(const AppState& state, const std::string& pattern)
{
    if (pattern.find('/') == std::string::npos) return SearchDirectory(state.workDir, pattern);
    const std::string bare = BareName(pattern);
    std::vector<DirEntry> found = SearchDirectory(state.workDir, bare);
    std::erase_if(found, [&](const DirEntry& entry) { return entry.name != bare; });
    return found;
}

std::string EntryName(const DirEntry& file, const PackOptions& options)
{
    return options.archiveFromMes ? file.name : WithExtension(file.name, "mes");
}

// An archive has 221 slots of 16-byte names: a run that cannot fit is
// refused before anything is written.
void CheckArchiveFits(const AppState& state, const std::vector<DirEntry>& files, const PackOptions& options,
                      const std::string& pattern)
{
    if (files.size() > kArchiveSlotCount) {
        throw InputError(state.InWorkDir(kArchiveFileName),
                         std::to_string(files.size()) + " files match \"" + pattern + "\"; the archive holds at most " +
                             std::to_string(kArchiveSlotCount));
    }
    for (const DirEntry& file : files) {
        const std::string name = EntryName(file, options);
        if (name.size() > kSlotNameSize) {
            throw InputError(state.InWorkDir(file.name), "the archive name \"" + name + "\" is " +
                                                             std::to_string(name.size()) +
                                                             " bytes long; a slot holds at most 16");
        }
    }
}

// What the run makes of one file, away from the calling thread: its bytes
// and, unless the archive is built from ".mes" files, its packed form; or
// the error that stopped it, kept to be reported in its turn.
struct PackedFile {
    Bytes script;
    Bytes packed;
    std::exception_ptr error;
};

// A packed form larger than the buffer could not be read back (only scripts
// over 266,669 bytes risk it), so it is refused before anything is written
// for the script.
PackedFile PackFile(const std::filesystem::path& workDir, const DirEntry& file, const PackOptions& options)
{
    PackedFile result;
    try {
        result.script = ReadScriptFile(workDir / file.name);
        if (options.archiveFromMes) return result;
        result.packed = Pack(result.script, options.matchSearch ? PackMode::Small : PackMode::Fast);
        if (result.packed.size() > kBufferCapacity) {
            throw InputError(workDir / file.name, "packed, the script is " + std::to_string(result.packed.size()) +
                                                             " bytes long; at most " + std::to_string(kBufferCapacity) +
                                                             " bytes fit the buffer");
        }
    } catch (const Error&) {
        result.error = std::current_exception();
    }
    return result;
}

// Packs (or, for the archive from ".mes" files, reads) every file and builds
// the archive; returns the number of files counted. The files are read and
// packed on several threads, and taken up here in file order: the step line,
// the ".mes" file, the archive entry, or the file's error, each in its turn
// as a run on one thread would give them.
std::size_t PackFiles(AppState& state, Shell& shell, const std::vector<DirEntry>& files, const PackOptions& options)
{
    std::optional<ArchiveWriter> archive;
    if (options.buildArchive) archive.emplace(state.archiveTable);
    std::size_t count = 0;
    const std::filesystem::path workDir = state.workDir;
    ParallelMap(
        files.size(), ParallelJobs(state.jobs),
        [&](std::size_t i) { return PackFile(workDir, files[i], options); },
        [&](std::size_t i, PackedFile result) {
            const DirEntry& file = files[i];
            shell.SetStepLine("Packing " + file.name);
            if (result.error) std::rethrow_exception(result.error);
            state.script = std::move(result.script);
            if (!options.archiveFromMes) {
                state.output = std::move(result.packed);
                if (options.writeMesFiles) WriteWholeFile(state.InWorkDir(WithExtension(file.name, "mes")), state.output);
            }
            ++count;
            if (archive) archive->AddEntry(count, EntryName(file, options), options.archiveFromMes ? state.script : state.output);
        });
    if (archive) {
        const ArchiveTable table = archive->table();
        WriteWholeFile(state.InWorkDir(kArchiveFileName), std::move(*archive).Finish());
        state.archiveTable = table;
    }
    return count;
}

}  // namespace

void Action2Execute(AppState& state, Shell& shell, const PackOptions& options, const std::string& pattern)
{
    try {
        if (SearchDirectory(state.workDir, "*.scr").empty()) {
            shell.ShowMessage("*.scr not found! Can not proceed with instruction!");
            return;
        }
        shell.SetStatusLine("Please Wait!");
        shell.SetMainWindowEnabled(false);
        shell.ShowProgressWindow();
        // With no matching file the progress window stays up, showing
        // "Please Wait!", until the user closes it.
        const std::vector<DirEntry> files = FindRunFiles(state, pattern);
        if (files.empty()) return;
        if (options.buildArchive) CheckArchiveFits(state, files, options, pattern);
        const std::size_t count = PackFiles(state, shell, files, options);
        shell.SetStepLine("");
        shell.SetStatusLine("Done!");
        if (count < kArchiveSlotCount) shell.ShowMessage("WARNING! Number of files does not match!");
        shell.ShowProgressOk();
    } catch (const Error& error) {
        // Files written before stay; the progress window stays as it is.
        shell.ReportError(error);
    }
    ReadBackSelectedScript(state, shell);
}

}  // namespace orvane
