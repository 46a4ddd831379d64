#pragma once

#include "exchange/Entry.h"
#include "exchange/Formats.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orvane {

// File > "Export translations…" and `orvane-cli export`: the text runs of the
// working folder's scripts, against the kept original game, as an exchange
// file for translation tools (PO, XLIFF or CSV; text/ExchangeFormats.h).
//
// One entry per run whose original is not neutral (has something to
// translate), in script and phrase order, each named "a01.scr:17" (its
// script and phrase number, which stay the same whatever is relocated): the
// original text after the speaker tag as the source; the current text after
// the tag, as the page reads it, as the target when it differs from the
// original's, else none; the speaker, the original address and length as
// comments. Every speaker of those runs is an entry "speaker" of its own
// (source the original name, target the current name once renamed), ahead
// of the phrases. Nothing is merged: equal texts keep their own contexts.
//
// Split, there is one folder per script, named as the script, holding the
// translation named by its language and, for PO, the template named after
// the script ("a01.scr/ru.po" and "a01.scr/a01.pot"); the speakers go into
// "speakers/ru.po" and "speakers/speakers.pot". This is the layout a
// translation platform's file finder discovers, one component per folder
// with the language in the file name ("a01.scr/*.po"); script folders end in
// ".scr", so none is the speakers' folder. A script with nothing to
// translate gets no folder.
//
// The PO header names the game folder (Project-Id-Version), the capture of
// the original (POT-Creation-Date) and the last change of what the file
// holds in the folder's history (PO-Revision-Date): of any script for the
// one file, of its script for a split file, the last rename for the
// speakers' file. So a folder that has not changed exports the same bytes
// again, and after an import only the files of the scripts it changed differ.
struct ExportedFile {
    std::string name;  // the path in the split folder ("a01.scr/ru.po"); empty for the one file
    std::string text;
    std::size_t entries = 0;  // 0 for a template
};

struct ExportOptions {
    bool split = false;
    std::string language = "ru";  // a language code (FileHeader.h: IsLanguageCode)
    std::string translator;       // Last-Translator; empty for AccountName()
    std::string team;             // Language-Team; empty for the game folder's name
    bool sourceAsTarget = false;  // XLIFF: untranslated units carry their source as target
};

// The entries of `scripts` (bare names of the folder; all compiled scripts
// when empty), speakers first. Without a kept original, and for a script
// that does not pair with its original, an InputError.
std::vector<ExchangeEntry> CollectExchangeEntries(const std::filesystem::path& workDir,
                                                  const std::vector<std::string>& scripts);

// A language that is not a language code is refused with an InputError.
std::vector<ExportedFile> ExportTranslations(const std::filesystem::path& workDir, const ExchangeFormat& format,
                                             const std::vector<std::string>& scripts, const ExportOptions& options);
std::vector<ExportedFile> ExportTranslations(const std::filesystem::path& workDir, const ExchangeFormat& format,
                                             const std::vector<std::string>& scripts, bool split);

// The entries of the files, templates not counted.
std::size_t ExportedEntries(const std::vector<ExportedFile>& files);

// Refuses (InputError) a split folder that is the game folder itself.
void CheckSplitFolder(const std::filesystem::path& workDir, const std::filesystem::path& dir);

// Writes every split file into `dir`, its folders created when missing.
void WriteSplitFiles(const std::filesystem::path& dir, const std::vector<ExportedFile>& files);

// The name of the account the tool runs under (its full name, else its
// login), the translator a PO header names when none is given.
std::string AccountName();

inline constexpr const char* kSpeakersFolder = "speakers";

}  // namespace orvane
