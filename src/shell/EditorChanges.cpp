#include "shell/EditorChanges.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "render/PageWriter.h"
#include "script/Rewrite.h"
#include "shell/ChangeLogFile.h"
#include "shell/Pages.h"
#include "shell/ScriptView.h"
#include "text/ChangeLog.h"
#include "text/NamePrefix.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"

namespace orvane {

namespace {

// The change log gets its record before any script changes. A phrase holding
// CR, LF or 0x1A could not be read back from the log, and every record behind
// it would be misread, so such a phrase is refused here.
void RecordChange(const AppState& state, const PhraseChangeRequest& request)
{
    const std::filesystem::path log = state.InWorkDir(kChangeLogName);
    if (HoldsLineBreakOrEndOfText(request.newPhrase)) {
        throw InputError(log, "the new phrase holds a CR, LF or 0x1A byte, which a line of the change log "
                              "cannot carry; nothing was changed");
    }
    AppendChangeRecord(log, BareName(state.selectedScriptName), request.newPhrase, request.lineIndex,
                       request.onlyThisPhrase);
}

// The loaded script in the buffer gets the change at the phrase's address.
// The buffer is checked to hold that phrase there, so that a change can never
// be written into bytes it was not made for.
ChangeCounts ReplaceThisPhrase(AppState& state, Shell& shell, const PhraseChangeRequest& request, SizeChange size)
{
    const std::string& file = state.selectedScriptName;
    if (!HoldsRunAt(state.script, request.phrase.address, request.oldPhrase)) {
        throw InputError(file, "the loaded script no longer holds the phrase opened at " +
                                   ListLinePrefix(request.phrase.address).substr(0, 10) + "; nothing was changed");
    }
    try {
        ReplacePhrase(state.script, PhraseChange{request.phrase.address, request.newPhrase, size.delta, size.grow});
    } catch (const ScriptChangeRefused& refused) {
        ReportRefusedChange(shell, file, refused);
        return {};
    }
    WriteWholeFile(file, state.script);
    WritePage(state.script, state.pageOptions, PageFileName(file));
    return {1, 1};
}

// Runs `change`, which writes scripts; a failed file operation stops it there.
template <typename Change>
ChangeResult RunChange(Shell& shell, ChangeCounts& counts, Change change)
{
    try {
        change();
    } catch (const Error& error) {
        shell.ReportError(error);
        return {ChangeEnd::Stopped, counts};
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
    try {
        RecordChange(state, request);
    } catch (const Error& error) {
        shell.ReportError(error);
        return {};
    }
    ChangeCounts counts;
    return RunChange(shell, counts, [&] {
        if (request.newPhrase == request.oldPhrase) return;
        if (request.onlyThisPhrase) {
            counts = ReplaceThisPhrase(state, shell, request, size);
        } else {
            RunReplaceInAllScripts(state, shell, showFileLabel,
                                   {request.oldPhrase, request.newPhrase, size, MatchKind::Exact, true}, counts);
        }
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
    return RunChange(shell, counts, [&] {
        if (std::equal(oldPrefix.begin(), oldPrefix.end(), newPrefix.begin(), newPrefix.end())) return;
        RunReplaceInAllScripts(state, shell, showFileLabel, {oldPrefix, newPrefix, size, MatchKind::Prefix, true},
                               counts);
    });
}

}  // namespace orvane
