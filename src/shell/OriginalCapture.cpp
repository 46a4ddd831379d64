#include "shell/OriginalCapture.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "journal/DurableSync.h"
#include "pack/Archive.h"
#include "pack/Decoder.h"
#include "script/PhraseList.h"
#include "shell/FolderChange.h"
#include "shell/OriginalGame.h"
#include "shell/ScriptView.h"
#include "text/NamePrefix.h"
#include "text/TranslationStats.h"
#include "text/TypedReading.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <set>

namespace orvane {

namespace {

namespace fs = std::filesystem;

Bytes DecodedScript(ByteView packed, const fs::path& file)
{
    Bytes script;
    if (!Decode(packed, script)) {
        throw InputError(file, "decoded, the script would be longer than " + std::to_string(kBufferCapacity) +
                                   " bytes, more than the buffer holds");
    }
    return script;
}

bool IsLetterByte(std::uint8_t b)
{
    return b >= 0xC0 || b == 0xA8 || b == 0xB8;
}

bool IsAsciiByte(std::uint8_t b)
{
    return b >= 0x20 && b <= 0x7E;
}

// A unit of Russian text as the tool stores it: letters, blanks, signs and
// digits of Windows-1251, or a full-width sign (0x81..) or Cyrillic letter
// (0x84..) of Shift-JIS where Fit chose one.
bool IsRussianUnit(std::uint8_t lead, std::uint8_t trail)
{
    // For these two lead bytes any trail byte is accepted, but such a unit counts neither as a
    // letter pair nor as a blank or sign.
    if (lead == 0x81 || lead == 0x84) return true;
    return (IsLetterByte(lead) || IsAsciiByte(lead)) && (IsLetterByte(trail) || IsAsciiByte(trail));
}

// A run reads as Russian when all its units are units of Russian text, two
// or more of them are letter pairs, and a blank or sign of Windows-1251 is
// among them. Japanese kanji can have two bytes of the letter range, but a
// Japanese line also holds kana or kanji of other lead bytes, and writes its
// blanks and signs full-width.
bool ReadsAsRussian(ByteView run)
{
    std::size_t letterPairs = 0;
    bool ascii = false;
    // Goes by two-byte units and ignores an odd last byte. The bytes CF F0 E8 E2 E5 F2 21 20
    // ("Привет! ") give three letter pairs and one unit of signs, so the run counts as Russian.
    // Without the last two bytes it does not, as no blank or sign is left.
    for (std::size_t i = 0; i + 1 < run.size(); i += 2) {
        const std::uint8_t lead = run[i];
        const std::uint8_t trail = run[i + 1];
        if (!IsRussianUnit(lead, trail)) return false;
        if (IsLetterByte(lead) && IsLetterByte(trail)) ++letterPairs;
        ascii = ascii || IsAsciiByte(lead) || IsAsciiByte(trail);
    }
    return letterPairs >= 2 && ascii;
}

void MakeFolder(const fs::path& folder)
{
    // A folder that already exists is no error for create_directories, so keeping an original a
    // second time passes here.
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw IoError(folder, error.value());
}

constexpr std::string_view kBuildingPrefix = "original.new-";

// A fresh folder beside the kept original holding the whole new set, synced.
fs::path BuildOriginalBeside(const fs::path& folder, const std::string& from,
                             const std::vector<OriginalScript>& scripts, const std::string& capturedAt)
{
    MakeFolder(folder.parent_path());
    std::string pattern = (folder.parent_path() / (std::string(kBuildingPrefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw IoError(pattern, errno);
    const fs::path built = pattern;
    try {
        ::chmod(built.c_str(), 0755);
        MakeFolder(built / "scripts");
        SyncRound round(SyncMethod::FileSystem);
        for (const OriginalScript& script : scripts) {
            WriteWholeFile(built / "scripts" / script.name, script.script);
            round.AddFile(built / "scripts" / script.name);
        }
        const std::string source = from + "\n" + capturedAt + "\n";
        WriteWholeFile(built / "source", Bytes(source.begin(), source.end()));
        round.AddFile(built / "source");
        round.AddFolder(built / "scripts");
        round.AddFolder(built);
        round.Run();
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(built, ignored);
        throw;
    }
    return built;
}

// Puts `built` where `folder` is, in one step; `built` then names the set
// that was there (nothing when there was none).
void SwapInto(const fs::path& built, const fs::path& folder)
{
    if (::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) throw IoError(folder, errno);
        if (errno != ENOENT) {
            // No exchange on this file system: the old set goes aside first.
            const fs::path old = folder.parent_path() / (std::string(kBuildingPrefix) + "old");
            std::error_code ignored;
            fs::remove_all(old, ignored);
            if (::rename(folder.c_str(), old.c_str()) != 0 && errno != ENOENT) throw IoError(folder, errno);
            if (::rename(built.c_str(), folder.c_str()) != 0) throw IoError(folder, errno);
            fs::remove_all(old, ignored);
        } else if (::rename(built.c_str(), folder.c_str()) != 0) {
            throw IoError(folder, errno);
        }
    }
    SyncFolder(folder.parent_path(), SyncMethod::FileSystem);
}

bool OriginalKept(const fs::path& workDir)
{
    return CanOpenForReading(OriginalFolderOf(workDir) / "source");
}

}  // namespace

std::vector<OriginalScript> ScriptsOfArchive(const fs::path& archivePath)
{
    const Bytes archive = ReadWholeFile(archivePath, kMaxArchiveSize);
    // The copy below takes a fixed number of bytes and would read past the end of a shorter file.
    if (archive.size() < kArchiveTableSize) throw InputError(archivePath, "shorter than the archive table");
    ArchiveTable table;
    std::copy_n(archive.begin(), kArchiveTableSize, table.begin());
    std::vector<OriginalScript> scripts;
    for (std::size_t k = 1; k <= kArchiveSlotCount; ++k) {
        const ArchiveSlot slot = ReadSlot(table, k);
        if (slot.name.empty()) continue;
        // The name later becomes a file name in the kept folder, so it must not carry a path. The
        // sum is made in 64 bits because it could wrap in 32: offset 0xFFFFFFF0 plus size 0x20
        // would come out as 0x10 and pass the test. One bad slot refuses the whole archive, since
        // a partial original would be misleading.
        if (!IsBareFileName(slot.name) || std::uint64_t{slot.offset} + slot.size > archive.size()) {
            throw InputError(archivePath, "slot " + std::to_string(k) + " (\"" + slot.name + "\") cannot be read");
        }
        const ByteView packed(archive.data() + slot.offset, slot.size);
        scripts.push_back({WithExtension(slot.name, "scr"), DecodedScript(packed, archivePath)});
    }
    return scripts;
}

// Takes compiled scripts as they are, whereas those from an archive or from .mes files are decoded
// first.
std::vector<OriginalScript> ScriptsOfFolder(const fs::path& folder)
{
    std::vector<OriginalScript> scripts;
    for (const DirEntry& entry : SearchDirectory(folder, "*.scr")) {
        scripts.push_back({entry.name, ReadScriptFile(folder / entry.name)});
    }
    return scripts;
}

std::vector<OriginalScript> ScriptsOfMesFiles(const fs::path& folder)
{
    std::vector<OriginalScript> scripts;
    for (const DirEntry& entry : SearchDirectory(folder, "*.mes")) {
        const fs::path file = folder / entry.name;
        scripts.push_back({WithExtension(entry.name, "scr"), DecodedScript(ReadScriptFile(file), file)});
    }
    return scripts;
}

std::vector<OriginalScript> ScriptsOfGame(const fs::path& archiveOrFolder)
{
    std::error_code ignored;
    // A path that cannot be examined counts as no folder and goes on to the archive reader, whose
    // own error then names the file.
    if (fs::is_directory(archiveOrFolder, ignored)) return ScriptsOfFolder(archiveOrFolder);
    return ScriptsOfArchive(archiveOrFolder);
}

// One run that reads as Russian is enough, and the search stops there.
bool HoldsRussianText(const std::vector<OriginalScript>& scripts)
{
    for (const OriginalScript& script : scripts) {
        for (const TextRun& run : ListTextRuns(script.script)) {
            if (ReadsAsRussian(run.text)) return true;
        }
    }
    return false;
}

void KeepOriginal(const fs::path& workDir, const std::string& from, const std::vector<OriginalScript>& scripts,
                  const std::string& capturedAt)
{
    const fs::path folder = OriginalFolderOf(workDir);
    RemoveOriginalLeftovers(workDir);
    // The new set is built whole beside the kept one, made durable, and put
    // in its place by one rename: a reader (under the lock) or a crash sees
    // the old set or the new one, never half of each.
    const fs::path built = BuildOriginalBeside(folder, from, scripts, capturedAt);
    try {
        SwapInto(built, folder);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(built, ignored);
        throw;
    }
    std::error_code ignored;
    fs::remove_all(built, ignored);  // the set it replaced, if any
}

void RemoveOriginalLeftovers(const fs::path& workDir)
{
    const fs::path state = OriginalFolderOf(workDir).parent_path();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(state, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (name.starts_with(kBuildingPrefix) && entry.symlink_status(ignored).type() == fs::file_type::directory) {
            fs::remove_all(entry.path(), ignored);
        }
    }
}

std::string CaptureTimeNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The text takes twenty characters and its terminator, so the buffer has room to spare.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The runs whose text after the tag reads as Russian (text/TypedReading.h):
// a previous team's translation, which counts as translated.
std::size_t CountRussianRuns(const std::vector<OriginalScript>& scripts)
{
    std::size_t russian = 0;
    for (const OriginalScript& script : scripts) {
        for (const TextRun& run : ListTextRuns(script.script)) {
            const std::size_t tag = NamePrefixLength(run.text);
            const ByteView bytes = run.text;
            if (orvane::ReadsAsRussian(bytes.first(tag), bytes.subspan(tag))) ++russian;
        }
    }
    return russian;
}

std::size_t CountRuns(const std::vector<OriginalScript>& scripts)
{
    std::size_t runs = 0;
    for (const OriginalScript& script : scripts) runs += ListTextRuns(script.script).size();
    return runs;
}

// Errors are reported to the shell and not passed on, so a failed capture does not stop the
// caller's own work.
void CaptureOriginalOnce(const AppState& state, Shell& shell, const fs::path& from, ReadGameScripts read)
{
    try {
        if (OriginalKept(state.workDir)) return;
        const std::vector<OriginalScript> scripts = read(from);
        if (scripts.empty()) return;
        // Scripts that are already translated are turned away, because later comparisons would
        // take the translation for the original.
        if (HoldsRussianText(scripts)) {
            shell.ShowMessage(kTranslatedNotKept);
            return;
        }
        // Stored as an absolute path, so the note stays meaningful whatever the current directory
        // is later.
        KeepOriginal(state.workDir, fs::absolute(from).lexically_normal().string(), scripts, CaptureTimeNow());
    } catch (const Error& error) {
        shell.ReportError(error);
    }
}

void SetOriginalGame(const AppState& state, Shell& shell, const fs::path& path)
{
    const fs::path game = path.is_absolute() ? path : state.workDir / path;
    try {
        // Under the lock for the whole: the game read may be this folder.
        std::optional<FolderLock> lock;
        if (!state.files && !state.folderLocked) {
            lock.emplace(TakeFolderLock(state.workDir, shell));
            RecoverAndTell(*lock, state, shell);
        }
        const std::vector<OriginalScript> scripts = ScriptsOfGame(game);
        if (scripts.empty()) {
            shell.ShowRefusal(path.string() + " holds no compiled scripts; the original game stays as it was.");
            return;
        }
        KeepOriginal(state.workDir, fs::absolute(game).lexically_normal().string(), scripts, CaptureTimeNow());
        shell.ShowMessage("Kept " + std::to_string(scripts.size()) + " scripts (" + std::to_string(CountRuns(scripts)) +
                          " runs) from " + path.string() + " as the original game.");
        const std::size_t runs = CountRuns(scripts);
        if (const std::size_t russian = CountRussianRuns(scripts); russian != 0) {
            shell.ShowMessage("Warning: its scripts already hold Russian text in " + WithThousandsSeparators(russian) +
                              (russian == 1 ? " run (" : " runs (") +
                              std::to_string(russian * 100 / std::max<std::size_t>(runs, 1)) +
                              " %); they count as translated.");
        }
    } catch (const Error& error) {
        shell.ReportError(error);
    }
}

std::string DescribeOriginal(const fs::path& workDir)
{
    const std::optional<OriginalGame> original = OriginalGame::Open(workDir);
    if (!original) return "No original game kept.\n";
    std::size_t runs = 0;
    for (const std::string& name : original->scriptNames()) runs += original->Runs(name).size();
    return "source:  " + original->source().from + "\n" + "taken:   " + original->source().capturedAt + "\n" +
           "scripts: " + std::to_string(original->scriptNames().size()) + "\n" + "runs:    " + std::to_string(runs) +
           "\n";
}

}  // namespace orvane
