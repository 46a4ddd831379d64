/*
 * Reads the kept original game back and turns single runs into readable text. Open needs only the
 * "source" file and the list of script names; a script itself is read when Runs is first asked for
 * it, and its runs then stay in a map that Run also draws on. The free functions take such a run,
 * or null, beside the current one to compare the two or choose how the bytes are read.
 */
#include "shell/OriginalGame.h"

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "render/ReadableText.h"
#include "text/NamePrefix.h"
#include "text/TypedReading.h"

#include <algorithm>
#include <cerrno>

namespace orvane {

namespace {

// The two lines of the "source" file; a missing line reads as empty.
OriginalSource ParseSource(const Bytes& text)
{
    OriginalSource source;
    const std::string all(text.begin(), text.end());
    const std::size_t end = all.find('\n');
    source.from = all.substr(0, end);
    // For "ab\ncd\n", end is 2 and the next newline is at 5, so 5 - 2 - 1 = 2 characters, "cd",
    // are taken. Without a second newline the length is huge and substr stops at the end of the
    // text.
    if (end != std::string::npos) source.capturedAt = all.substr(end + 1, all.find('\n', end + 1) - end - 1);
    return source;
}

}  // namespace

std::filesystem::path OriginalFolderOf(const std::filesystem::path& workDir)
{
    return workDir / kOriginalFolder;
}

std::optional<OriginalGame> OriginalGame::Open(const std::filesystem::path& workDir)
{
    const std::filesystem::path folder = OriginalFolderOf(workDir);
    Bytes source;
    try {
        source = ReadWholeFile(folder / "source", 64 * 1024);
    } catch (const IoError& error) {
        // Only a missing "source" file means that no original is kept; other read failures reach
        // the caller.
        if (error.errorNumber() == ENOENT) return std::nullopt;
        throw;
    }
    OriginalGame game;
    game.scripts_ = folder / "scripts";
    game.source_ = ParseSource(source);
    for (const DirEntry& entry : SearchDirectory(game.scripts_, "*.scr")) game.names_.push_back(entry.name);
    return game;
}

const std::vector<TextRun>& OriginalGame::Runs(const std::string& name) const
{
    const std::string key = AsciiLowercase(name);
    if (const auto kept = runs_.find(key); kept != runs_.end()) return kept->second;
    std::vector<TextRun> runs;
    const auto found =
        std::find_if(names_.begin(), names_.end(), [&](const std::string& n) { return AsciiLowercase(n) == key; });
    if (found != names_.end()) runs = ListTextRuns(ReadWholeFile(scripts_ / *found, kBufferCapacity));
    // An unknown name is stored too, as an empty list. Map nodes do not move, so references and
    // pointers given out earlier survive later insertions.
    return runs_.emplace(key, std::move(runs)).first->second;
}

const TextRun* OriginalGame::Run(const std::string& name, std::size_t number) const
{
    const std::vector<TextRun>& runs = Runs(name);
    if (number == 0 || number > runs.size()) return nullptr;
    return &runs[number - 1];
}

bool DiffersFromOriginal(ByteView run, const TextRun* original)
{
    // Runs of unequal length differ as well; without an original the answer is false.
    return original && !std::equal(run.begin(), run.end(), original->text.begin(), original->text.end());
}

std::string ReadableRunText(ByteView run, const TextRun* original, Speller* speller)
{
    TypedReader reader(speller);
    const std::size_t tag = NamePrefixLength(run);
    std::string reading = tag == 0 ? std::string() : reader.Tag(run.first(tag));
    if (!original) return reading + ReadRunText(reader, {run.first(tag), run.subspan(tag)});
    const ByteView originalRun = original->text;
    const std::size_t originalTag = NamePrefixLength(originalRun);
    const ByteView originalText = originalRun.subspan(originalTag);
    // Judged on the original's bytes, not on those of the current run.
    const bool russian = ReadsAsRussian(originalRun.first(originalTag), originalText);
    return reading + ReadRunText(reader, {run.first(tag), run.subspan(tag), &originalText, russian});
}

std::string ReadableOriginalRun(ByteView originalRun, Speller* speller)
{
    TypedReader reader(speller);
    const std::size_t tag = NamePrefixLength(originalRun);
    const ByteView tagBytes = originalRun.first(tag);
    const ByteView text = originalRun.subspan(tag);
    std::string reading = tag == 0 ? std::string() : reader.Tag(tagBytes);
    return reading + (ReadsAsRussian(tagBytes, text) ? reader.Text(tagBytes, text) : ReadableOriginalText(text));
}

}  // namespace orvane
