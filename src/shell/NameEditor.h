#pragma once

#include "script/Rewrite.h"
#include "shell/AppState.h"
#include "shell/DialogView.h"
#include "shell/EditorChanges.h"
#include "shell/PhraseOriginal.h"
#include "shell/ScriptBatch.h"
#include "shell/Shell.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

// What the "Edit Name" dialog shows, field by field (gui/DialogWidgets.h
// names the widget of each).
struct NameEditorFields {
    bool visible = false;
    Bytes panelText;             // the old prefix, then the byte pairs of the new one
    Bytes name;                  // the edit box, between the "[" and "]:" captions
    bool okEnabled = false;      // "OK"
    bool cancelEnabled = false;  // "Cancel"
    bool editEnabled = false;    // the edit box
    std::string fileLabel;       // the script being processed

    // The readable face of the dialog, its default view, in UTF-8.
    std::string originalSpeaker;  // the original's speaker tag, or why there is none to show
    std::string typedName;        // the edit box: the name, readable, then as typed
    std::string pageReads;        // the new speaker tag as the page reads it
    std::string typingRefusal;    // why the last name typed could not be stored; empty when it was
};

// The logic of the name editor: it takes the speaker tag of a
// phrase and, on "OK", puts a new tag in its place in every phrase of every
// script of the working directory that begins with it. It writes no change
// record.
class NameEditor {
public:
    NameEditor(AppState& state, Shell& shell);
    NameEditor(AppState& state, Shell& shell, DialogView& view);

    const NameEditorFields& fields() const { return fields_; }

    // Opens on line `index` of the phrase list (the right mouse button
    // released over it). Without such a line nothing
    // happens; a phrase without a name prefix shows kNoNameMessage. Returns
    // whether the dialog opened.
    bool Open(std::size_t index);

    // The name in the edit box now reads `name`.
    void SetName(ByteView name);
    // The edit box of the readable view now reads `typed` (UTF-8), stored as
    // the typed-text encoder stores it. A name that cannot be stored is taken
    // back and the reason kept.
    void SetTypedName(std::string_view typed);
    // "OK"; does nothing while OK is disabled.
    void Apply();
    // "Cancel": closes, nothing is written; does nothing while Cancel is disabled.
    void Cancel();

    const Bytes& oldPrefix() const { return oldPrefix_; }
    const Bytes& newPrefix() const { return newPrefix_; }
    const ChangeCounts& counts() const { return counts_; }

private:
    void ShowFileLabel(const std::string& text);
    void ShowOriginal(std::size_t index);
    void Close();

    AppState& state_;
    Shell& shell_;
    SilentDialogView silent_;
    DialogView& view_;

    NameEditorFields fields_;
    Bytes oldPrefix_;
    Bytes newPrefix_;
    ChangeCounts counts_;
    PhraseOriginal original_;
    Bytes phrase_;  // the phrase the dialog opened on
};

// "<names> names have changed in <files> file(s)."
std::string NamesChangedMessage(const ChangeCounts& counts);

}  // namespace orvane
