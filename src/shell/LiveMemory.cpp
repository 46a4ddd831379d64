/*
 * Answers suggestion and glossary lookups from data kept between calls. Two text stamps, one for
 * the scripts and kept originals and one for the glossary and memory files, are compared with
 * those of the last load, and the outcome picks between no work, a refresh and a full load. A
 * suggestion lookup makes this check itself; a term lookup does not and reads what the last load
 * left.
 */
#include "shell/LiveMemory.h"

#include "base/FileIo.h"
#include "exchange/glossary/GlossaryFiles.h"
#include "shell/GlossaryFile.h"
#include "shell/MemoryFiles.h"

#include <sys/stat.h>

namespace orvane {

namespace {

// Each file's name, size and change time: what tells that a file changed.
void StampFile(std::string& stamp, const std::filesystem::path& file)
{
    struct stat status {};
    stamp += file.filename().string();
    // A file that cannot be examined adds its name alone, so its appearing or vanishing still
    // alters the stamp.
    if (::stat(file.c_str(), &status) == 0) {
        // The inode number tells apart a file swapped for another of equal size and time.
        stamp += ' ' + std::to_string(status.st_size) + ' ' + std::to_string(status.st_mtim.tv_sec) + '.' +
                 std::to_string(status.st_mtim.tv_nsec) + ' ' + std::to_string(status.st_ino);
    }
    stamp += '\n';
}

std::string FolderStamp(const std::filesystem::path& folder, std::string_view pattern)
{
    std::string stamp;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return stamp;
    for (const DirEntry& entry : SearchDirectory(folder, pattern)) StampFile(stamp, folder / entry.name);
    return stamp;
}

}  // namespace

void LiveMemory::BringUpToDate(const AppState& state)
{
    // Both stamps are taken before loading, so a file changed during the load differs from its
    // stored stamp and is picked up by the next call.
    const std::string scripts = FolderStamp(state.workDir, "*.scr") +
                                FolderStamp(state.workDir / ".orvane/original/scripts", "*");
    std::string sides;
    StampFile(sides, state.InWorkDir(kGlossaryFileName));
    sides += FolderStamp(state.workDir / kMemoryFolder, "*.tmx");
    // The memory pointer is null until the first load, which forces the full branch.
    const bool sameFolder = folder_ == state.workDir && memory_.memory;
    if (sameFolder && scripts == scriptsStamp_ && sides == sidesStamp_) return;
    if (sameFolder && sides == sidesStamp_) {
        memory_.game = LoadGameRuns(state.workDir);
        memory_.memory->Refresh(memory_.game);
    } else {
        memory_ = LoadFolderMemory(state);
        glossary_ = LoadGlossary(state);
        // The order matters: the finder is built from `terms_`, and its hits index into that list.
        terms_ = GlossaryTerms(glossary_);
        termFinder_ = TermFinder(terms_);
    }
    // Recorded last, so a load that throws leaves the old values to be compared again.
    folder_ = state.workDir;
    scriptsStamp_ = scripts;
    sidesStamp_ = sides;
}

std::vector<Suggestion> LiveMemory::SuggestionsFor(const AppState& state, const std::string& script, std::uint32_t line,
                                                   int minScore)
{
    BringUpToDate(state);
    const std::optional<std::size_t> run = FindRun(memory_.game, script, line);
    if (!run) return {};
    return memory_.memory->For(memory_.game.runs[*run], minScore);
}

std::vector<LiveMemory::TermUse> LiveMemory::TermsIn(std::string_view original) const
{
    std::vector<TermUse> uses;
    for (const TermFinder::Hit& hit : termFinder_.Find(CodePoints(original))) {
        TermUse use{hit.span, terms_[hit.term], {}};
        // A term listed in several glossary rows collects each row's translation, in glossary
        // order.
        for (const GlossaryEntry& entry : glossary_) {
            if (entry.term == use.term) use.translations.push_back(entry.translation);
        }
        uses.push_back(std::move(use));
    }
    return uses;
}

}  // namespace orvane
