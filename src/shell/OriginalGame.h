#pragma once

#include "base/Bytes.h"
#include "script/PhraseList.h"
#include "text/Speller.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The untranslated game, kept beside the work so that every run can be shown
// and judged against what it was. It lives in the tool's own folder of the
// working directory:
//   .orvane/original/source          two lines (LF): where it was taken from
//                                    (an archive or a folder, as a path) and
//                                    when (UTC, ISO 8601)
//   .orvane/original/scripts/NAME    every compiled script as it was taken
// A run is matched to its original by script name (without regard to case)
// and phrase number: replacements never change the number of runs.
inline constexpr const char* kOriginalFolder = ".orvane/original";

struct OriginalSource {
    std::string from;        // the archive or folder it was taken from
    std::string capturedAt;  // "2026-12-22T07:43:00Z"
};

class OriginalGame {
public:
    // The original kept for `workDir`; nothing when none is kept.
    static std::optional<OriginalGame> Open(const std::filesystem::path& workDir);

    const OriginalSource& source() const { return source_; }
    // The names of its scripts, sorted as the directory search sorts.
    const std::vector<std::string>& scriptNames() const { return names_; }

    // The text runs of script `name` as they were, in phrase order (read once,
    // then kept); empty when the original holds no such script. A kept script
    // that cannot be read raises the file layer's error.
    const std::vector<TextRun>& Runs(const std::string& name) const;

    // The original of phrase `number` (from 1) of script `name`, if any.
    const TextRun* Run(const std::string& name, std::size_t number) const;

private:
    std::filesystem::path scripts_;
    OriginalSource source_;
    std::vector<std::string> names_;
    mutable std::map<std::string, std::vector<TextRun>> runs_;  // by lowercase name
};

// A run as a translator reads it, its speaker tag and its text each by
// itself (text/TypedReading.h): the text as code page 932 while it is still
// a Japanese original's, else as typed (also an original's that holds
// Russian). `original` may be null: no original kept. `speller` decides the
// blank before "я"; without one it is kept behind a letter.
std::string ReadableRunText(ByteView run, const TextRun* original, Speller* speller = nullptr);

// The whole run of an original as it reads: Japanese, or as typed when its
// text holds Russian (a previous team's translation).
std::string ReadableOriginalRun(ByteView originalRun, Speller* speller = nullptr);

// True when `original` is known and the run differs from it.
bool DiffersFromOriginal(ByteView run, const TextRun* original);

// The folder that holds the original of `workDir`.
std::filesystem::path OriginalFolderOf(const std::filesystem::path& workDir);

}  // namespace orvane
