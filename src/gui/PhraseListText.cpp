/*
 * Turns one line of the phrase list into its column texts and opens the original game they are
 * compared with. An Error while opening the original or reading a run from it is treated as having
 * no original, so the list can still be filled.
 */
#include "gui/PhraseListText.h"

#include "base/Errors.h"
#include "gui/StoredText.h"
#include "render/ReadableText.h"
#include "script/PhraseList.h"
#include "shell/ScriptView.h"
#include "text/PhraseLookup.h"

namespace orvane::gui {

PhraseListColumns ColumnsOfPhrase(const AppState& state, std::size_t index, const OriginalGame* original,
                                  Speller* speller)
{
    const std::string& line = state.phrases.lines[index];
    const ByteView bytes = AsBytes(line);
    const std::size_t prefix = std::min(bytes.size(), kListLinePrefixLength);
    // A line without an entry is taken as prefix plus run; the clamped prefix leaves an empty run
    // when the line is shorter than that.
    const Bytes run = index < state.phrases.entries.size()
                          ? PhraseOfListLine(state.phrases, index)
                          : Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(prefix), bytes.end());
    const TextRun* was = nullptr;
    try {
        if (original) was = original->Run(BareName(state.selectedScriptName), index + 1);
    } catch (const Error&) {
        was = nullptr;  // a kept script that cannot be read: shown as without an original
    }
    PhraseListColumns columns;
    columns.storedBytes = BytesAsCodePageView(bytes);
    columns.readable = BytesAsCodePageView(bytes.first(prefix)) +
                       QString::fromStdString(ReadableRunText(run, was, speller));
    // This must be false for a null run, since was is dereferenced next.
    if (DiffersFromOriginal(run, was))
        columns.original = QString::fromStdString(ReadableOriginalRun(was->text, speller));
    return columns;
}

std::optional<OriginalGame> OpenOriginalQuietly(const AppState& state)
{
    try {
        return OriginalGame::Open(state.workDir);
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace orvane::gui
