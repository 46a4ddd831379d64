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
// Split, there is one file per script named after it ("a01.po" for
// "a01.scr", the layout a translation platform's file mask expects), and
// the speakers go into "speakers.po"; a script with nothing to translate
// gets no file.
struct ExportedFile {
    std::string name;  // the bare file name when split; empty for the one file
    std::string text;
    std::size_t entries = 0;
};

// The entries of `scripts` (bare names of the folder; all compiled scripts
// when empty), speakers first. Without a kept original, and for a script
// that does not pair with its original, an InputError.
std::vector<ExchangeEntry> CollectExchangeEntries(const std::filesystem::path& workDir,
                                                  const std::vector<std::string>& scripts);

std::vector<ExportedFile> ExportTranslations(const std::filesystem::path& workDir, const ExchangeFormat& format,
                                             const std::vector<std::string>& scripts, bool split);

// Writes every split file into `dir` (created when missing).
void WriteSplitFiles(const std::filesystem::path& dir, const std::vector<ExportedFile>& files);

inline constexpr const char* kSpeakersFileStem = "speakers";

}  // namespace orvane
