/*
 * Drives the rename dialog through the state in `fields_`. Opening stores the old speaker tag,
 * each accepted edit rebuilds the new one, and OK hands the two to the rename over the scripts.
 * The shell is busy from a successful opening until the dialog is closed or cancelled. Calls that
 * come while the dialog is hidden or the matching control is disabled do nothing.
 */
#include "shell/NameEditor.h"

#include "base/Errors.h"
#include "render/ReadableText.h"
#include "shell/ScriptView.h"
#include "text/NamePrefix.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"
#include "text/TypedNotation.h"
#include "text/TypedText.h"

namespace orvane {

std::string NamesChangedMessage(const ChangeCounts& counts)
{
    return std::to_string(counts.phrases) + " names have changed in " + std::to_string(counts.files) + " file(s).";
}

NameEditor::NameEditor(AppState& state, Shell& shell) : state_(state), shell_(shell), view_(silent_) {}

NameEditor::NameEditor(AppState& state, Shell& shell, DialogView& view) : state_(state), shell_(shell), view_(view) {}

bool NameEditor::Open(std::size_t index)
{
    const PhraseList& list = state_.phrases;
    // A dialog already open also refuses, so its phrase and old tag are not replaced midway.
    if (fields_.visible || index >= list.lines.size() || index >= list.entries.size()) return false;
    const std::optional<Bytes> prefix = RenamableSpeakerTag(state_, shell_, index);
    if (!prefix) return false;
    shell_.SetBusy(true);
    oldPrefix_ = *prefix;
    // Comes before SetName, which reads `phrase_` and `original_` to fill the page reading.
    ShowOriginal(index);
    fields_.visible = true;
    fields_.editEnabled = true;
    fields_.cancelEnabled = true;
    // SetName ignores calls unless the dialog is visible and editable, hence the flags set above.
    SetName(NameOfPrefix(oldPrefix_));
    fields_.typedName = TypedNameReading(oldPrefix_);
    // SetName has just enabled OK for a non-empty name and put the preview in the panel. Both are
    // set back, so OK waits for an edit and the panel starts with the old tag.
    fields_.okEnabled = false;
    fields_.panelText = oldPrefix_;
    fields_.fileLabel.clear();
    return true;
}

void NameEditor::SetName(ByteView name)
{
    if (!fields_.visible || !fields_.editEnabled) return;
    fields_.name.assign(name.begin(), name.end());
    fields_.okEnabled = !fields_.name.empty();
    newPrefix_ = BuildNamePrefix(fields_.name);
    fields_.panelText = BytePairPreview(newPrefix_);
    // An unchanged tag is read in the context of the phrase and its original; a changed one is
    // read by itself.
    fields_.pageReads = newPrefix_ == oldPrefix_ ? ReadablePart(phrase_, newPrefix_, original_)
                                                 : ReadableText(newPrefix_);
}

void NameEditor::SetTypedName(std::string_view typed)
{
    if (!fields_.visible || !fields_.editEnabled) return;
    try {
        TypedTextEncoder encoder;
        // Encoding runs before SetName is entered, so a name it refuses leaves the last accepted
        // name, new tag and OK state in force.
        SetName(EncodeTypedNotation(typed, encoder, "Edit Name"));
    } catch (const Error& error) {
        fields_.typingRefusal = error.reason();
        return;
    }
    fields_.typingRefusal.clear();
    fields_.typedName = typed;
}

// The original's speaker beside the name, read as Japanese.
void NameEditor::ShowOriginal(std::size_t index)
{
    phrase_ = PhraseOfListLine(state_.phrases, index);
    original_ = OriginalOfListLine(state_, index);
    fields_.originalSpeaker = original_.found ? original_.speaker : OriginalNote(original_);
    fields_.typingRefusal.clear();
}

void NameEditor::Apply()
{
    if (!fields_.visible || !fields_.okEnabled) return;
    // Switched off before the work starts, so an edit, OK or Cancel arriving while progress is
    // reported has no effect.
    fields_.editEnabled = false;
    fields_.okEnabled = false;
    fields_.cancelEnabled = false;
    const ChangeResult result =
        ApplyRename(state_, shell_, oldPrefix_, newPrefix_, [this](const std::string& name) { ShowFileLabel(name); });
    // After a failed file the dialog closes all the same, so that the main
    // window is usable again, but the closing count is not shown.
    counts_ = result.counts;
    // Closing clears the label and the busy state before the script is refreshed and the page
    // reloaded; the count is shown last.
    Close();
    RefreshLoadedScript(state_, shell_);
    shell_.ReloadPage();
    if (result.end == ChangeEnd::Finished) shell_.ShowMessage(NamesChangedMessage(counts_));
}

void NameEditor::ShowFileLabel(const std::string& text)
{
    fields_.fileLabel = text;
    view_.FileLabelChanged(text);
}

void NameEditor::Close()
{
    ShowFileLabel("");
    fields_.visible = false;
    view_.DialogClosed();
    shell_.SetBusy(false);
}

void NameEditor::Cancel()
{
    // `cancelEnabled` stays set after a cancel, so the visibility test is what stops a second one
    // from clearing the busy state again.
    if (!fields_.visible || !fields_.cancelEnabled) return;
    fields_.visible = false;
    shell_.SetBusy(false);
}

}  // namespace orvane
