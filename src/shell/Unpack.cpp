// "Unpack mes" and "Unpack all mes": compressed scripts back into compiled
// scripts, with their pages.
#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/ParallelMap.h"
#include "pack/Decoder.h"
#include "render/PageWriter.h"
#include "shell/FilesReadInOrder.h"
#include "shell/FolderChange.h"
#include "shell/OriginalCapture.h"
#include "shell/Packing.h"
#include "shell/Pages.h"
#include "shell/ScriptView.h"

#include <cerrno>
#include <optional>

namespace orvane {

namespace {

// The chosen file as the directory search of its folder lists it: a regular,
// visible file.
std::string LookUpChosenFile(const std::filesystem::path& chosen)
{
    const std::string bare = chosen.filename().string();
    const std::filesystem::path folder = chosen.has_parent_path() ? chosen.parent_path() : ".";
    for (const DirEntry& entry : SearchDirectory(folder, bare)) {
        if (entry.name == bare) return bare;
    }
    std::error_code ignored;
    if (!std::filesystem::exists(chosen, ignored)) throw IoError(chosen, ENOENT);
    throw InputError(chosen, "not a regular file");
}

// Decodes the chosen file into the working directory's script of the same
// name and writes its page there.
void UnpackChosenFile(AppState& state, Shell& shell, const std::filesystem::path& chosen)
{
    const std::string bare = LookUpChosenFile(chosen);
    if (!IsBareFileName(bare)) {
        throw InputError(chosen, "is not a name of a file of the working directory (a control character)");
    }
    // The file of that bare name in the working directory is what is read,
    // whatever folder it was chosen in: a script is never taken from
    // outside the folder it is decoded into.
    const std::filesystem::path inFolder = state.InWorkDir(bare);
    FolderChange change(state, shell, {"unpack", "unpack " + bare});
    state.script = ReadScriptFile(state.Files(), inFolder);
    const std::string scriptName = DecodeScriptBuffer(state, inFolder);
    state.Files().Write(state.InWorkDir(scriptName), state.output);
    state.script = ReadScriptFile(state.Files(), state.InWorkDir(scriptName));
    WritePage(state.Files(), state.script, state.pageOptions, state.InWorkDir(PageFileName(bare)));
    change.Commit();
}

// The compressed scripts are read in file order, decoded on several threads,
// and each decoded script written in file order as its turn comes.
void UnpackAllFiles(AppState& state, Shell& shell, const std::vector<DirEntry>& files)
{
    shell.BeginBatch(files.size());
    std::vector<std::filesystem::path> mesFiles;
    for (const DirEntry& file : files) mesFiles.push_back(state.InWorkDir(file.name));
    std::vector<FileRead> reads = ReadScriptFilesInOrder(state.Files(), mesFiles);
    struct Decoded {
        Bytes script;
        std::exception_ptr error;
    };
    ParallelMap(
        files.size(), ParallelJobs(state.jobs),
        [&](std::size_t i) {
            Decoded decoded;
            try {
                if (!reads[i].error) decoded.script = DecodeOrRefuse(reads[i].bytes, mesFiles[i]);
            } catch (const Error&) {
                decoded.error = std::current_exception();
            }
            return decoded;
        },
        [&](std::size_t i, Decoded decoded) {
            shell.SetStepLine("Making " + files[i].name);
            state.script = TakeBytes(reads[i]);
            if (decoded.error) std::rethrow_exception(decoded.error);
            state.output = std::move(decoded.script);
            state.Files().Write(state.InWorkDir(WithExtension(files[i].name, "scr")), state.output);
        });
}

}  // namespace

Bytes DecodeOrRefuse(ByteView packed, const std::filesystem::path& mesFile)
{
    Bytes script;
    if (!Decode(packed, script)) {
        throw InputError(mesFile, "decoded, the script would be longer than " + std::to_string(kBufferCapacity) +
                                      " bytes, more than the buffer holds");
    }
    return script;
}

std::string DecodeScriptBuffer(AppState& state, const std::filesystem::path& mesFile)
{
    state.output = DecodeOrRefuse(state.script, mesFile);
    return WithExtension(mesFile.filename().string(), "scr");
}

void UnpackMesFile(AppState& state, Shell& shell, const std::filesystem::path& chosen)
{
    if (chosen.empty()) return;
    SelectedScriptRestore restore(state, shell);
    try {
        UnpackChosenFile(state, shell, chosen);
    } catch (const Error& error) {
        shell.ReportError(error);
        return;
    }
    // Reloading the list chooses the selected script again.
    restore.Dismiss();
    ReloadFileList(state, shell);
    shell.ShowMessage("Done!");
    shell.ReloadPage();
}

void UnpackAllMesFiles(AppState& state, Shell& shell)
{
    // The scripts and then their pages are one change of the folder.
    std::optional<FolderChange> change;
    std::vector<DirEntry> files;
    try {
        change.emplace(state, shell, Transaction::Description{"unpack", "unpack all mes"});
        files = SearchDirectory(state.workDir, "*.mes");
    } catch (const Error& error) {
        shell.ReportError(error);
        return;
    }
    if (files.empty()) {
        shell.NothingToWorkOn("*.mes", "");  // nothing to do, and nothing said
        return;
    }
    shell.SetBusy(true);
    shell.ShowProgressWindow();
    shell.SetStatusLine("Please Wait!");
    SelectedScriptRestore restore(state, shell);
    try {
        UnpackAllFiles(state, shell, files);
    } catch (const Error& error) {
        // Nothing is written; the progress window stays as it is.
        shell.ReportError(error);
        return;
    }
    // The pages batch puts the selected script back when it ends.
    restore.Dismiss();
    CaptureOriginalOnce(state, shell, state.workDir, ScriptsOfMesFiles);
    shell.SetStepLine("");
    shell.SetStatusLine("Done!");
    // A page that cannot be written ends the command there, as any failed
    // file operation does; the batch has already reported it.
    if (!WriteAllPages(state, shell)) return;
    std::size_t written = 0;
    try {
        written = change->Commit();
    } catch (const Error& error) {
        shell.ReportError(error);
        return;
    }
    shell.ShowFilesWritten(written);
    shell.ShowProgressOk();
    ReloadFileList(state, shell);
}

}  // namespace orvane
