/*
 * Finds the kept original game's run for a phrase-list line and words it, beside the translated
 * phrase, as the strings the editors show. The lookup comes first; its result then goes to the
 * note, the length line and the readings, which test its flags before using its run. No state is
 * kept here between calls, so each lookup opens the original game again.
 */
#include "shell/PhraseOriginal.h"

#include "base/Errors.h"
#include "render/ReadableText.h"
#include "shell/OriginalGame.h"
#include "shell/ScriptView.h"
#include "text/NamePrefix.h"
#include "text/TypedReading.h"

#include <algorithm>
#include <optional>

namespace orvane {

namespace {

std::string UnitsAndBytes(std::size_t bytes)
{
    // Rounds up, so an odd last byte takes a whole unit: 5 bytes give 3 units.
    return std::to_string(bytes) + " bytes, " + std::to_string((bytes + 1) / 2) + " units";
}

}  // namespace

PhraseOriginal OriginalOfListLine(const AppState& state, std::size_t index)
{
    PhraseOriginal original;
    try {
        const std::optional<OriginalGame> game = OriginalGame::Open(state.workDir);
        if (!game) return original;
        original.kept = true;
        const TextRun* run = game->Run(BareName(state.selectedScriptName), index + 1);
        if (!run) return original;
        original.found = true;
        original.run = run->text;
    } catch (const Error&) {
        // A fresh value, because `kept` may already be true when the error comes.
        return PhraseOriginal{};
    }
    const Bytes prefix = FindNamePrefix(original.run);
    original.speaker = ReadableOriginalText(prefix);
    original.text = ReadableOriginalText(ByteView(original.run).subspan(prefix.size()));
    return original;
}

std::string OriginalNote(const PhraseOriginal& original)
{
    // Tested before `found`, which is false in both cases.
    if (!original.kept) return kNoOriginalKept;
    if (!original.found) return kNoSuchOriginalPhrase;
    return "";
}

std::string LengthBesideOriginal(std::size_t bytes, const PhraseOriginal& original)
{
    std::string line = UnitsAndBytes(bytes);
    if (original.found) line += "; the original " + UnitsAndBytes(original.run.size());
    return line;
}

std::string TypedTagReading(ByteView tag)
{
    return tag.empty() ? std::string() : TypedReader().Tag(tag);
}

std::string TypedTextReading(ByteView run, const PhraseOriginal& original, Speller* speller)
{
    TypedReader reader(speller);
    const std::size_t tag = NamePrefixLength(run);
    if (!original.found) return ReadRunText(reader, {run.first(tag), run.subspan(tag)});
    const ByteView originalRun = original.run;
    const std::size_t originalTag = NamePrefixLength(originalRun);
    const ByteView originalText = originalRun.subspan(originalTag);
    // Judged on the original's own tag and text, not on the translated run.
    const bool russian = ReadsAsRussian(originalRun.first(originalTag), originalText);
    return ReadRunText(reader, {run.first(tag), run.subspan(tag), &originalText, russian});
}

std::string TypedNameReading(ByteView tag)
{
    const Bytes name = NameOfPrefix(tag);
    if (!tag.empty() && tag[0] != '[') return ReadableOriginalText(name);
    return TypedReader().Name(name);
}

std::string ReadablePart(ByteView run, ByteView part, const PhraseOriginal& original)
{
    // Compares whole runs, length included, so a changed tag alone also switches the reading of an
    // untouched text.
    const bool unchanged = original.found &&
                           std::equal(run.begin(), run.end(), original.run.begin(), original.run.end());
    return unchanged ? ReadableOriginalText(part) : ReadableText(part);
}

}  // namespace orvane
