#pragma once

#include "exchange/Formats.h"
#include "shell/AppState.h"
#include "shell/ExportTranslations.h"
#include "shell/Shell.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// Where an export goes: one file, a folder of split files, or (neither)
// back to the caller, which prints it.
struct ExportDestination {
    std::optional<std::filesystem::path> file;
    std::optional<std::filesystem::path> folder;  // split: one file per script
};

// True when `file` is a file the game or the tool itself uses in the
// working folder `workDir`: a script, compressed script or page (".scr",
// ".mes", ".htm"), "message.arc", a change log (".log"), "rv.ini", the
// team's "spelling.dic" and "glossary.csv", a staging file of ours, or
// anything in ".orvane/". Judged by where the file really lies, so that
// "../work/a01.scr" or a link to the folder is caught too.
bool IsGameOrToolFile(const std::filesystem::path& workDir, const std::filesystem::path& file);

// The whole of an export, as File > "Export translations…" and
// `orvane-cli export` run it: reads the folder holding its lock shared
// (FolderReading), then writes each file atomically (a staging file and a
// rename), outside the journal: an export changes no file of the game. A
// destination that is a file of the game or the tool is refused with an
// InputError before anything is read. Returns the exported files; with no
// destination nothing is written and the one file is for the caller.
// `options.split` follows the destination.
std::vector<ExportedFile> ExportToFiles(const AppState& state, Shell& shell, const ExchangeFormat& format,
                                        const std::vector<std::string>& scripts, ExportOptions options,
                                        const ExportDestination& destination);

}  // namespace orvane
