// The pack run behind every "ARC" command.
#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/ParallelMap.h"
#include "pack/Archive.h"
#include "pack/Coder.h"
#include "shell/FolderChange.h"
#include "shell/Packing.h"
#include "shell/ScriptView.h"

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
        throw InputError(state.InWorkDir(kArchiveFileName), std::to_string(files.size()) + " files match \"" + pattern +
                                                                "\"; the archive holds at most " +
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
            throw InputError(workDir / file.name,
                             "packed, the script is " + TooLongForTheBuffer(result.packed.size(), kBufferCapacity));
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
        files.size(), ParallelJobs(state.jobs), [&](std::size_t i) { return PackFile(workDir, files[i], options); },
        [&](std::size_t i, PackedFile result) {
            const DirEntry& file = files[i];
            shell.SetStepLine("Packing " + file.name);
            if (result.error) std::rethrow_exception(result.error);
            state.script = std::move(result.script);
            if (!options.archiveFromMes) {
                state.output = std::move(result.packed);
                if (options.writeMesFiles) {
                    state.Files().Write(state.InWorkDir(WithExtension(file.name, "mes")), state.output);
                }
            }
            ++count;
            if (archive)
                archive->AddEntry(count, EntryName(file, options),
                                  options.archiveFromMes ? state.script : state.output);
        });
    if (archive) {
        const ArchiveTable table = archive->table();
        state.Files().Write(state.InWorkDir(kArchiveFileName), std::move(*archive).Finish());
        state.archiveTable = table;
    }
    return count;
}

// What the history calls the run: "pack all (small)", "pack a01.scr (fast
// direct)", "generate message.arc".
std::string PackCaption(const PackOptions& options, const std::string& pattern)
{
    if (options.archiveFromMes) return std::string("generate ") + kArchiveFileName;
    const std::string what = options.buildArchive ? "all" : BareName(pattern);
    const std::string mode = options.matchSearch ? "small" : "fast";
    return "pack " + what + " (" + mode + (options.writeMesFiles ? "" : " direct") + ")";
}

}  // namespace

void RunPackCommand(AppState& state, Shell& shell, const PackOptions& options, const std::string& pattern)
{
    std::optional<FolderChange> change;
    SelectedScriptRestore restore(state, shell);
    const ArchiveTable tableBefore = state.archiveTable;
    try {
        change.emplace(state, shell, Transaction::Description{"pack", PackCaption(options, pattern)});
        if (SearchDirectory(state.workDir, "*.scr").empty()) {
            shell.NothingToWorkOn("*.scr", "*.scr not found! Can not proceed with instruction!");
            restore.Dismiss();
            return;
        }
        shell.SetStatusLine("Please Wait!");
        shell.SetBusy(true);
        shell.ShowProgressWindow();
        // With no matching file the progress window stays up, showing
        // "Please Wait!", until the user closes it.
        const std::vector<DirEntry> files = FindRunFiles(state, pattern);
        if (files.empty()) {
            shell.NothingToWorkOn(pattern, "");
            restore.Dismiss();
            return;
        }
        if (options.buildArchive) CheckArchiveFits(state, files, options, pattern);
        shell.BeginBatch(files.size());
        const std::size_t count = PackFiles(state, shell, files, options);
        const std::size_t written = change->Commit();
        shell.SetStepLine("");
        shell.SetStatusLine("Done!");
        shell.ShowFilesWritten(written);
        if (count < kArchiveSlotCount) shell.ShowMessage("WARNING! Number of files does not match!");
        shell.ShowProgressOk();
    } catch (const Error& error) {
        // Nothing of the run is written, the archive included (even when the
        // commit failed); the progress window stays as it is.
        state.archiveTable = tableBefore;
        shell.ReportError(error);
    }
}

}  // namespace orvane
