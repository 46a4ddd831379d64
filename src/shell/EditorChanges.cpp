#include "shell/EditorChanges.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "render/PageWriter.h"
#include "render/ReadableText.h"
#include "script/Rewrite.h"
#include "shell/ChangeLogFile.h"
#include "shell/FolderChange.h"
#include "shell/Pages.h"
#include "shell/ScriptView.h"
#include "text/ChangeLog.h"
#include "text/NamePrefix.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"

#include <string_view>

namespace orvane {

namespace {

// The change log gets its record before any script changes. A phrase holding
// CR, LF or 0x1A could not be read back from the log, and every record behind
// it would be misread, so such a phrase is refused here.
void RecordChange(AppState& state, const PhraseChangeRequest& request)
{
    const std::filesystem::path log = state.InWorkDir(kChangeLogName);
    if (HoldsLineBreakOrEndOfText(request.newPhrase)) {
        throw InputError(log,
                         "the new phrase holds a CR, LF or 0x1A byte, which a line of the change log "
                         "cannot carry; nothing was changed");
    }
    AppendChangeRecord(state.Files(), log, BareName(state.selectedScriptName), request.newPhrase, request.lineIndex,
                       request.onlyThisPhrase);
}

// "Only this phrase" changes the script as it is on the disk now, read under
// the folder lock: another process may have changed it since the editor
// opened. The phrase is found again by its number and must still hold the
// text it was opened with, so that a change is never written into bytes it
// was not made for, nor over a change made meanwhile.
ChangeCounts ReplaceThisPhrase(AppState& state, Shell& shell, const PhraseChangeRequest& request, SizeChange size)
{
    const std::string& file = state.selectedScriptName;
    Bytes script = ReadScriptFile(state.Files(), file);
    const auto number = static_cast<std::int32_t>(request.lineIndex + 1);
    const std::optional<FoundPhrase> now = FindPhraseByNumber(script, number);
    if (!now || !HoldsRunAt(script, now->address, request.oldPhrase)) {
        throw InputError(file, "phrase " + std::to_string(number) +
                                   " no longer holds the text it was opened with; nothing was changed");
    }
    state.script = std::move(script);
    try {
        ReplacePhrase(state.script, PhraseChange{now->address, request.newPhrase, size.delta, size.grow});
    } catch (const ScriptChangeRefused& refused) {
        ReportRefusedChange(shell, file, refused);
        return {};
    }
    state.Files().Write(file, state.script);
    WritePage(state.Files(), state.script, state.pageOptions, PageFileName(file));
    return {1, 1};
}

// The speaker's name as a caption shows it: the readable tag without its
// brackets, colon and blanks ("[ Haruto] : " is "Haruto", "［ハルト］：" is "ハルト").
std::string SpeakerName(ByteView prefix)
{
    std::string name = ReadableText(prefix);
    const auto strip = [&name](bool front) {
        for (const std::string_view mark : {" ", "[", "]", ":", "\u3000", "\uFF3B", "\uFF3D", "\uFF1A"}) {
            if (front ? name.starts_with(mark) : name.ends_with(mark)) {
                name.erase(front ? 0 : name.size() - mark.size(), mark.size());
                return true;
            }
        }
        return false;
    };
    while (strip(true)) {}
    while (strip(false)) {}
    return name.empty() ? ReadableText(prefix) : name;
}

std::string ReplaceCaption(const AppState& state, const PhraseChangeRequest& request)
{
    const std::string where = BareName(state.selectedScriptName) + " line " + std::to_string(request.lineIndex + 1);
    return request.onlyThisPhrase ? "replace in " + where : "replace in all scripts, from " + where;
}

// Runs `change`, which writes scripts; a failed file operation stops it there.
template <typename Change>
ChangeResult RunChange(Shell& shell, ChangeCounts& counts, Change change)
{
    try {
        change();
    } catch (const Error& error) {
        shell.ReportError(error);
        return {ChangeEnd::Stopped, {}};
    }
    return {ChangeEnd::Finished, counts};
}

}  // namespace

ChangeResult ApplyPhraseChange(AppState& state, Shell& shell, PhraseChangeRequest request,
                               const ShowFileLabel& showFileLabel)
{
    // A phrase fills whole units: an odd one gets a blank, and the size
    // change follows the padded length.
    PadToWholeUnits(request.newPhrase);
    const SizeChange size = SizeChangeBetween(request.oldPhrase.size(), request.newPhrase.size());
    std::optional<FolderChange> change;
    try {
        change.emplace(state, shell, Transaction::Description{"replace", ReplaceCaption(state, request)});
        RecordChange(state, request);
    } catch (const Error& error) {
        shell.ReportError(error);
        return {};
    }
    ChangeCounts counts;
    return RunChange(shell, counts, [&] {
        if (request.newPhrase != request.oldPhrase) {
            if (request.onlyThisPhrase) {
                counts = ReplaceThisPhrase(state, shell, request, size);
            } else {
                RunReplaceInAllScripts(state, shell, showFileLabel,
                                       {request.oldPhrase, request.newPhrase, size, MatchKind::Exact, true}, counts);
            }
        }
        change->Commit();
    });
}

std::optional<Bytes> RenamableSpeakerTag(const AppState& state, Shell& shell, std::size_t index)
{
    const Bytes prefix = FindNamePrefix(PhraseOfListLine(state.phrases, index));
    if (prefix.empty()) {
        shell.ShowRefusal(kNoNameMessage);
        return std::nullopt;
    }
    if (prefix.size() % 2 != 0) {
        shell.ReportError(InputError(state.selectedScriptName,
                                     "the name prefix of this phrase has an odd number of bytes (" +
                                         std::to_string(prefix.size()) +
                                         "); a new prefix would split the text units behind it, so it is not renamed"));
        return std::nullopt;
    }
    return prefix;
}

ChangeResult ApplyRename(AppState& state, Shell& shell, ByteView oldPrefix, ByteView newPrefix,
                         const ShowFileLabel& showFileLabel)
{
    const SizeChange size = SizeChangeBetween(oldPrefix.size(), newPrefix.size());
    ChangeCounts counts;
    if (std::equal(oldPrefix.begin(), oldPrefix.end(), newPrefix.begin(), newPrefix.end())) {
        return {ChangeEnd::Finished, counts};
    }
    // A folder another process is changing refuses the rename before it starts.
    std::optional<FolderChange> change;
    try {
        change.emplace(
            state, shell,
            Transaction::Description{"rename", "rename " + SpeakerName(oldPrefix) + " → " + SpeakerName(newPrefix)});
    } catch (const Error& error) {
        shell.ReportError(error);
        return {};
    }
    return RunChange(shell, counts, [&] {
        RunReplaceInAllScripts(state, shell, showFileLabel, {oldPrefix, newPrefix, size, MatchKind::Prefix, true},
                               counts);
        change->Commit();
    });
}

}  // namespace orvane
