// The pack run behind every "ARC" command.
#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/FolderChange.h"
#include "shell/ScriptView.h"
#include "pack/Archive.h"
#include "pack/Coder.h"
#include "shell/Packing.h"

#include <algorithm>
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

// Packs the script buffer into the output buffer. A packed form larger than
// the buffer could not be read back (only scripts over 266,669 bytes risk
// it), so it is refused before anything is written for the script.
void PackScriptBuffer(AppState& state, const DirEntry& file, const PackOptions& options)
{
    state.output = Pack(state.script, options.matchSearch ? PackMode::Small : PackMode::Fast);
    if (state.output.size() > kBufferCapacity) {
        throw InputError(state.InWorkDir(file.name),
                         "packed, the script is " + TooLongForTheBuffer(state.output.size(), kBufferCapacity));
    }
    if (options.writeMesFiles) state.Files().Write(state.InWorkDir(WithExtension(file.name, "mes")), state.output);
}

// Packs (or, for the archive from ".mes" files, reads) every file and builds
// the archive; returns the number of files counted.
std::size_t PackFiles(AppState& state, Shell& shell, const std::vector<DirEntry>& files, const PackOptions& options)
{
    std::optional<ArchiveWriter> archive;
    if (options.buildArchive) archive.emplace(state.archiveTable);
    std::size_t count = 0;
    for (const DirEntry& file : files) {
        shell.SetStepLine("Packing " + file.name);
        state.script = ReadScriptFile(state.Files(), state.InWorkDir(file.name));
        if (!options.archiveFromMes) PackScriptBuffer(state, file, options);
        ++count;
        if (archive) archive->AddEntry(count, EntryName(file, options), options.archiveFromMes ? state.script : state.output);
    }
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
    try {
        change.emplace(state, shell, Transaction::Description{"pack", PackCaption(options, pattern)});
        if (SearchDirectory(state.workDir, "*.scr").empty()) {
            shell.NothingToWorkOn("*.scr", "*.scr not found! Can not proceed with instruction!");
            restore.Dismiss();
            return;
        }
        shell.SetStatusLine("Please Wait!");
        shell.SetMainWindowEnabled(false);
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
        change->Commit();
        shell.SetStepLine("");
        shell.SetStatusLine("Done!");
        if (count < kArchiveSlotCount) shell.ShowMessage("WARNING! Number of files does not match!");
        shell.ShowProgressOk();
    } catch (const Error& error) {
        // Nothing of the run is written; the progress window stays as it is.
        shell.ReportError(error);
    }
}

}  // namespace orvane
