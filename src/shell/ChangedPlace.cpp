/*
 * Works out which script and phrase an undo or redo touches. PlaceOfNextStep has to run before the
 * step, because it keeps the script's old bytes; ChangedLine then reads the same script after the
 * step and compares the two versions.
 */
#include "shell/ChangedPlace.h"

#include "base/Errors.h"
#include "journal/JournalHistory.h"
#include "script/PhraseList.h"
#include "shell/ScriptView.h"

#include <algorithm>

namespace orvane {

namespace {

// The name must be longer than the ending, so a bare ".scr" does not count, and the case must
// match.
bool IsScriptName(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".scr") == 0;
}

// The change the step would take: the newest done one for an undo, the
// oldest undone one for a redo.
const JournalManifest* NextChange(const std::vector<HistoryEntry>& history, HistoryStep step)
{
    // An undo runs through the whole list to keep the last Done entry; a redo stops at its first
    // Undone one. The result points into `history`, which must outlive it.
    const JournalManifest* next = nullptr;
    for (const HistoryEntry& entry : history) {
        if (step == HistoryStep::Undo && entry.state == ChangeState::Done) next = &entry.change;
        if (step == HistoryStep::Redo && entry.state == ChangeState::Undone) return &entry.change;
    }
    return next;
}

}  // namespace

PlaceBeforeStep PlaceOfNextStep(const AppState& state, HistoryStep step)
{
    PlaceBeforeStep place;
    const std::vector<HistoryEntry> history = ReadHistory(state.workDir);
    const JournalManifest* change = NextChange(history, step);
    if (change == nullptr) return place;
    const std::string selected = BareName(state.selectedScriptName);
    // The first script is taken as a fallback while the search for the selected one goes on: with
    // b.scr selected and a.scr, b.scr in the change, a.scr is taken first and then replaced by
    // b.scr.
    for (const FileChange& file : change->files) {
        if (!IsScriptName(file.name)) continue;
        if (place.script.empty() || file.name == selected) place.script = file.name;
        if (file.name == selected) break;
    }
    if (place.script.empty()) return place;
    try {
        place.before = ReadScriptFile(state.InWorkDir(place.script));
    } catch (const Error&) {
        place.before.clear();  // a script the step creates again: any phrase of it is new
    }
    return place;
}

std::optional<std::uint32_t> ChangedLine(const AppState& state, const PlaceBeforeStep& place)
{
    if (place.script.empty()) return std::nullopt;
    Bytes after;
    try {
        after = ReadScriptFile(state.InWorkDir(place.script));
    } catch (const Error&) {
        return std::nullopt;
    }
    if (after == place.before) return std::nullopt;
    // The bytes differ here, so when no phrase text does, the answer falls back to phrase 1.
    return FirstDifferingPhrase(place.before, after).value_or(1);
}

std::optional<std::uint32_t> FirstDifferingPhrase(ByteView before, ByteView after)
{
    const std::vector<TextRun> was = ListTextRuns(before);
    const std::vector<TextRun> now = ListTextRuns(after);
    const std::size_t common = std::min(was.size(), now.size());
    for (std::size_t at = 0; at < common; ++at) {
        if (was[at].text != now[at].text) return static_cast<std::uint32_t>(at + 1);
    }
    // All shared phrases are alike, so the first extra one is the difference: 3 phrases before and
    // 5 after give 4.
    if (was.size() != now.size()) return static_cast<std::uint32_t>(common + 1);
    return std::nullopt;
}

}  // namespace orvane
