#pragma once

#include "base/Bytes.h"
#include "base/FileStore.h"
#include "exchange/Entry.h"
#include "script/PhraseList.h"
#include "shell/OriginalGame.h"
#include "text/TypedReading.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The game's text runs against the original game, as exchange files carry
// them. A run is split at its speaker tag (text/NamePrefix.h): the text
// after the tag is what is translated, the tag's name is a speaker entry of
// its own. Text that is still the original's reads as the original reads
// (ReadableOriginalText); changed text reads as the page shows it
// (ReadableText).

// The original kept for `workDir`; without one an InputError that names its
// folder, says `why` it is needed and how to keep one.
OriginalGame KeptOriginal(const std::filesystem::path& workDir, const std::string& why);

// One compiled script of the working folder beside its original.
struct ScriptBeside {
    std::string name;                                // its bare file name in the folder
    std::filesystem::path file;                      // its path
    Bytes script;                                    // its bytes now
    std::vector<TextRun> runs;                       // its text runs now, in phrase order
    const std::vector<TextRun>* original = nullptr;  // the same runs as they were
};

// Reads `name` (a bare name of the working folder) and pairs it with its
// original. A script the original does not hold, or whose number of runs
// differs from its original's (replacements never change it), is refused
// with an InputError.
ScriptBeside ReadScriptBeside(const FileStore& files, const std::filesystem::path& workDir,
                              const OriginalGame& original, const std::string& name);

// The bare names of the compiled scripts of the working folder, sorted.
std::vector<std::string> FolderScriptNames(const std::filesystem::path& workDir);

// The text after the speaker tag.
ByteView TextAfterTag(ByteView run);
ByteView TagOf(ByteView run);

// The text after a run's tag as it reads beside the original's run.
std::string TextReading(ByteView run, ByteView originalRun, TypedReader& reader);

// The original's text after its tag as it reads: Japanese, or as typed when
// it holds Russian.
std::string OriginalTextReading(ByteView originalRun, TypedReader& reader);

// The form earlier exports wrote: the original's reading while the text is
// the original's byte for byte, else the page's. Files in that form must not
// overwrite good text when they come back.
std::string ReadAsShown(ByteView text, ByteView originalText);

// A speaker tag's name as it reads (the full-width tag's as Japanese, the
// name editor's as typed), without the blank the name editor adds behind a
// name of an odd number of bytes; empty for no tag.
std::string SpeakerNameAsShown(ByteView tag, ByteView originalTag);

// The same name in the form earlier exports wrote.
std::string SpeakerNameAsPageShows(ByteView tag, ByteView originalTag);

// Whether nothing in the original text needs translating.
bool IsNeutralOriginal(ByteView originalText);

// The exchange entry of phrase `number` (from 1) of `script`. A run still
// its original's when that holds Russian (a previous team's translation) is
// written with its reading as both source and translation, and marked.
// `speller` decides the blank before "я" (text/TypedReading.h).
ExchangeEntry PhraseEntry(const ScriptBeside& script, std::size_t number, Speller* speller = nullptr);

// The speakers of the game: each original name (as it reads) with the tag it
// had and the tag the same run carries now, at its first run in script and
// phrase order. Names with nothing to translate are left out.
struct SpeakerTags {
    Bytes originalTag;
    Bytes currentTag;
};

class SpeakerTable {
public:
    void Add(const ScriptBeside& script);

    // The speaker entries, in order of first appearance.
    std::vector<ExchangeEntry> Entries() const;
    const SpeakerTags* Find(const std::string& originalName) const;

private:
    std::vector<std::string> order_;
    std::map<std::string, SpeakerTags> byName_;
};

}  // namespace orvane
