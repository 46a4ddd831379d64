/*
 * Reads the glossary CSV of the game folder into memory and rewrites it whole when a line is
 * added, removed or imported. Each of the three changing functions opens a FolderChange, loads the
 * glossary, edits the copy, writes it and commits, in that order. Removal and import return before
 * the write when nothing would change.
 */
#include "shell/GlossaryFile.h"

#include "base/FileIo.h"
#include "exchange/glossary/GlossaryFiles.h"
#include "shell/FolderChange.h"

#include <algorithm>

namespace orvane {

namespace {

// A glossary is a small text; a larger file is not one.
constexpr std::size_t kLargestGlossary = 64 * 1024 * 1024;

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

void WriteGlossary(AppState& state, const Glossary& glossary)
{
    const std::string text = WriteGlossaryCsv(glossary);
    state.Files().Write(state.InWorkDir(kGlossaryFileName), AsBytes(text));
}

bool SameLine(const GlossaryEntry& a, const GlossaryEntry& b)
{
    return a.term == b.term && a.translation == b.translation;
}

}  // namespace

Glossary LoadGlossary(const AppState& state)
{
    const std::filesystem::path file = state.InWorkDir(kGlossaryFileName);
    if (!state.Files().CanOpenForReading(file)) return {};
    return ReadGlossaryCsv(kGlossaryFileName, AsText(state.Files().Read(file, kLargestGlossary)));
}

Glossary LoadGlossary(const std::filesystem::path& workDir)
{
    // Only the folder is set; the file name, the size limit and the parsing then stay in the one
    // overload that takes an AppState.
    AppState disk;
    disk.workDir = workDir;
    return LoadGlossary(disk);
}

bool AddGlossaryEntry(AppState& state, Shell& shell, const GlossaryEntry& entry)
{
    // Opened before the glossary is loaded, so that the reading, the edit and the writing belong
    // to one change of the folder.
    FolderChange change(state, shell, {"glossary", "glossary add " + entry.term});
    Glossary glossary = LoadGlossary(state);
    const auto found = std::find_if(glossary.begin(), glossary.end(),
                                    [&](const GlossaryEntry& line) { return SameLine(line, entry); });
    // Kept as a bool because push_back may invalidate `found`. A known term with another
    // translation is a new line, not a change of the old one.
    const bool added = found == glossary.end();
    if (added) {
        glossary.push_back(entry);
    } else {
        found->note = entry.note;
    }
    WriteGlossary(state, glossary);
    change.Commit();
    return added;
}

std::size_t RemoveGlossaryTerm(AppState& state, Shell& shell, const std::string& term)
{
    FolderChange change(state, shell, {"glossary", "glossary remove " + term});
    Glossary glossary = LoadGlossary(state);
    const std::size_t removed = std::erase_if(glossary, [&](const GlossaryEntry& line) { return line.term == term; });
    if (removed == 0) return 0;
    WriteGlossary(state, glossary);
    change.Commit();
    return removed;
}

std::size_t ImportGlossaryTbx(AppState& state, Shell& shell, const std::filesystem::path& file)
{
    // The termbase is parsed before the folder change begins, so a file that fails to parse never
    // opens one.
    const Glossary imported = ReadTbx(file.filename().string(), AsText(ReadWholeFile(file, kLargestGlossary)));
    FolderChange change(state, shell, {"glossary", "glossary import " + file.filename().string()});
    Glossary glossary = LoadGlossary(state);
    std::size_t added = 0;
    for (const GlossaryEntry& entry : imported) {
        // The search covers lines added earlier in this loop too, so a pair that stands twice in
        // the termbase is added once. An existing line keeps its own note.
        if (std::any_of(glossary.begin(), glossary.end(),
                        [&](const GlossaryEntry& line) { return SameLine(line, entry); }))
            continue;
        glossary.push_back(entry);
        ++added;
    }
    if (added == 0) return 0;
    WriteGlossary(state, glossary);
    change.Commit();
    return added;
}

}  // namespace orvane
