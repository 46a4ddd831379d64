// "Extract": every entry of "message.arc" becomes a file of the working
// directory, copied as it is.
#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/ScriptView.h"
#include "pack/Archive.h"
#include "shell/Packing.h"
#include "shell/OriginalCapture.h"

#include <algorithm>

namespace orvane {

namespace {

std::string SlotText(std::size_t k, const ArchiveSlot& slot) { return "slot " + std::to_string(k) + " (\"" + slot.name + "\")"; }

// A slot's name comes from the file, so it may only name a file directly in
// the working directory, and never the archive itself.
void CheckSlot(const std::filesystem::path& archivePath, std::size_t archiveSize, std::size_t k, const ArchiveSlot& slot)
{
    if (!IsBareFileName(slot.name) || slot.name == kArchiveFileName) {
        throw InputError(archivePath, SlotText(k, slot) + " does not name a file of the working directory");
    }
    if (slot.size > kBufferCapacity) {
        throw InputError(archivePath, SlotText(k, slot) + " is " + TooLongForTheBuffer(slot.size, kBufferCapacity));
    }
    if (std::uint64_t{slot.offset} + slot.size > archiveSize) {
        throw InputError(archivePath, SlotText(k, slot) + " lies past the end of the archive (" +
                                          std::to_string(slot.size) + " bytes at offset " +
                                          std::to_string(slot.offset) + ", the archive is " +
                                          std::to_string(archiveSize) + " bytes long)");
    }
}

void ExtractEntries(AppState& state)
{
    const std::filesystem::path archivePath = state.InWorkDir(kArchiveFileName);
    const Bytes archive = ReadWholeFile(archivePath, kMaxArchiveSize);
    if (archive.size() < kArchiveTableSize) {
        throw InputError(archivePath, "the archive is " + std::to_string(archive.size()) +
                                          " bytes long, shorter than its " + std::to_string(kArchiveTableSize) +
                                          "-byte table");
    }
    std::copy_n(archive.begin(), kArchiveTableSize, state.archiveTable.begin());
    // All 221 slots, whatever the count field says.
    for (std::size_t k = 1; k <= kArchiveSlotCount; ++k) {
        const ArchiveSlot slot = ReadSlot(state.archiveTable, k);
        if (slot.name.empty()) continue;  // an unfilled slot, as in an archive of fewer files
        CheckSlot(archivePath, archive.size(), k, slot);
        const auto begin = archive.begin() + slot.offset;
        state.script.assign(begin, begin + slot.size);
        WriteWholeFile(state.InWorkDir(slot.name), state.script);
    }
}

}  // namespace

void ExtractArchive(AppState& state, Shell& shell)
{
    SelectedScriptRestore restore(state, shell);
    try {
        ExtractEntries(state);
    } catch (const Error& error) {
        // Entries written before the failure stay.
        shell.ReportError(error);
        return;
    }
    restore.Release();
    CaptureOriginalOnce(state, shell, state.InWorkDir(kArchiveFileName), ScriptsOfArchive);
    shell.ShowMessage("Done!");
}

}  // namespace orvane
