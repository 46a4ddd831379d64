// "Extract": every entry of "message.arc" becomes a file of the working
// directory, copied as it is.
#include "base/Errors.h"
#include "base/FileIo.h"
#include "pack/Archive.h"
#include "shell/FolderChange.h"
#include "shell/OriginalCapture.h"
#include "shell/Packing.h"
#include "shell/ScriptView.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace orvane {

namespace {

std::string SlotText(std::size_t k, const ArchiveSlot& slot)
{
    return "slot " + std::to_string(k) + " (\"" + slot.name + "\")";
}

std::string LowerCase(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsMesName(const std::string& name)
{
    return IsBareFileName(name) && name.size() > 4 && LowerCase(name.substr(name.size() - 4)) == ".mes";
}

// A slot's name comes from the file, so it may only name a compressed script
// directly in the working directory: never the archive, a script, a page or
// the change log.
void CheckSlot(const std::filesystem::path& archivePath, std::size_t archiveSize, std::size_t k,
               const ArchiveSlot& slot)
{
    if (HasControlCharacter(slot.name)) {
        throw InputError(archivePath, "slot " + std::to_string(k) +
                                          " names a file with a control character, which no file of the game has");
    }
    if (!IsMesName(slot.name)) {
        throw InputError(archivePath, SlotText(k, slot) + " does not name a \".mes\" file of the working directory");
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

void ExtractEntries(AppState& state, Shell& shell)
{
    const std::filesystem::path archivePath = state.InWorkDir(kArchiveFileName);
    FolderChange change(state, shell, {"extract", std::string("extract ") + kArchiveFileName});
    const Bytes archive = state.Files().Read(archivePath, kMaxArchiveSize);
    if (archive.size() < kArchiveTableSize) {
        throw InputError(archivePath, "the archive is " + std::to_string(archive.size()) +
                                          " bytes long, shorter than its " + std::to_string(kArchiveTableSize) +
                                          "-byte table");
    }
    ArchiveTable table{};
    std::copy_n(archive.begin(), kArchiveTableSize, table.begin());
    // All 221 slots, whatever the count field says, are checked before
    // anything is written; an unfilled slot (an archive of fewer files) is
    // passed over.
    std::set<std::string> names;
    for (std::size_t k = 1; k <= kArchiveSlotCount; ++k) {
        const ArchiveSlot slot = ReadSlot(table, k);
        if (slot.name.empty()) continue;
        CheckSlot(archivePath, archive.size(), k, slot);
        if (!names.insert(LowerCase(slot.name)).second) {
            throw InputError(archivePath, SlotText(k, slot) + " names a file an earlier slot names too");
        }
    }
    state.archiveTable = table;
    for (std::size_t k = 1; k <= kArchiveSlotCount; ++k) {
        const ArchiveSlot slot = ReadSlot(table, k);
        if (slot.name.empty()) continue;
        const auto begin = archive.begin() + slot.offset;
        state.script.assign(begin, begin + slot.size);
        state.Files().Write(state.InWorkDir(slot.name), state.script);
    }
    change.Commit();
}

}  // namespace

void ExtractArchive(AppState& state, Shell& shell)
{
    SelectedScriptRestore restore(state, shell);
    try {
        ExtractEntries(state, shell);
    } catch (const Error& error) {
        // Nothing was written.
        shell.ReportError(error);
        return;
    }
    restore.Release();
    CaptureOriginalOnce(state, shell, state.InWorkDir(kArchiveFileName), ScriptsOfArchive);
    shell.ShowMessage("Done!");
}

}  // namespace orvane
