#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"
#include "text/Glossary.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace orvane {

// The team's glossary, "glossary.csv" in the game folder (exchange/glossary/
// GlossaryFiles.h); a folder without one has an empty glossary. Changes are
// changes of the folder like any other (locked, journalled, undoable).
Glossary LoadGlossary(const AppState& state);
// The same, read from the disk.
Glossary LoadGlossary(const std::filesystem::path& workDir);

// Adds the line, or gives an existing line of the same term and translation
// the new note. Returns true when a line was added.
bool AddGlossaryEntry(AppState& state, Shell& shell, const GlossaryEntry& entry);

// Removes every line of `term`; returns how many there were (none: the file
// is left as it is).
std::size_t RemoveGlossaryTerm(AppState& state, Shell& shell, const std::string& term);

// Adds the pairs of a TBX termbase that the glossary does not have yet;
// returns how many were added.
std::size_t ImportGlossaryTbx(AppState& state, Shell& shell, const std::filesystem::path& file);

}  // namespace orvane
