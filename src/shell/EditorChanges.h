#pragma once

#include "script/PhraseList.h"
#include "shell/AppState.h"
#include "shell/ScriptBatch.h"
#include "shell/Shell.h"

#include <cstddef>
#include <optional>
#include <string>

namespace orvane {

// The two changes the editors make, as operations of their own: the phrase
// and name editors run them on "Apply" and "OK", and the command line runs
// them directly. Each is one change of the folder under its lock (the change
// record, the scripts and their pages at once, or nothing), reports its
// failures through the shell and says how far it came.
enum class ChangeEnd {
    NotStarted,  // refused before anything was written (the dialog stays open)
    Stopped,     // a file operation failed on the way; nothing was written
    Finished,
};

struct ChangeResult {
    ChangeEnd end = ChangeEnd::NotStarted;
    ChangeCounts counts;
};

// One phrase replaced, as the phrase editor's "Apply" does it: the change
// record goes to "update.log" first; then, when the text differs, the phrase
// alone (at its address in the loaded script) or every run with the same
// text in every script of the working directory is replaced, and every
// script that changed is written with its page. The new phrase is padded to
// whole units. A phrase holding CR, LF or 0x1A is refused before it is
// logged: the log could not carry it.
struct PhraseChangeRequest {
    std::size_t lineIndex = 0;  // the phrase's line in the selected script's list, from 0
    PhraseEntry phrase;         // where the run lay when it was opened
    Bytes oldPhrase;            // its text then
    Bytes newPhrase;            // the new text, speaker tag included
    bool onlyThisPhrase = false;
};

ChangeResult ApplyPhraseChange(AppState& state, Shell& shell, PhraseChangeRequest request,
                               const ShowFileLabel& showFileLabel);

inline constexpr const char* kNoNameMessage = "Phrase contains not any name!";

// The speaker tag of line `index` of the phrase list, when it can be renamed.
// A phrase without one shows "Phrase contains not any name!"; a tag of an odd
// number of bytes is refused as an input error (a new tag, which always fills
// whole units, would split every unit behind it, and a 0xFF that was second
// in a unit would end the run early).
std::optional<Bytes> RenamableSpeakerTag(const AppState& state, Shell& shell, std::size_t index);

// A speaker renamed, as the name editor's "OK" does it: every phrase of every
// script that begins with `oldPrefix` gets `newPrefix` in its place. No change
// record is written.
ChangeResult ApplyRename(AppState& state, Shell& shell, ByteView oldPrefix, ByteView newPrefix,
                         const ShowFileLabel& showFileLabel);

}  // namespace orvane
