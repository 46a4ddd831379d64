#include "shell/ChangeLogFile.h"
#include "shell/PhraseEditor.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/ScriptView.h"
#include "text/ChangeLog.h"
#include "text/NamePrefix.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"
#include "render/PageWriter.h"
#include "shell/Pages.h"

#include <algorithm>

namespace orvane {

namespace {

LengthColour ColourOf(SizeChange size)
{
    if (size.delta == 0) return LengthColour::Green;
    return size.grow ? LengthColour::Red : LengthColour::Blue;
}

}  // namespace

PhraseEditor::PhraseEditor(AppState& state, Shell& shell) : state_(state), shell_(shell), view_(silent_) {}

PhraseEditor::PhraseEditor(AppState& state, Shell& shell, DialogView& view) : state_(state), shell_(shell), view_(view)
{
}

bool PhraseEditor::Open(std::size_t index)
{
    const PhraseList& list = state_.phrases;
    if (fields_.visible || index >= list.lines.size() || index >= list.entries.size()) return false;
    lineIndex_ = index;
    selected_ = list.entries[index];
    shell_.SetMainWindowEnabled(false);

    oldPhrase_ = PhraseOfListLine(list, index);
    const Bytes prefix = FindNamePrefix(oldPhrase_);

    fields_.visible = true;
    fields_.addressLabel = list.lines[index].substr(0, 10);
    fields_.nameLabel = prefix;
    fields_.editText.assign(oldPhrase_.begin() + static_cast<std::ptrdiff_t>(prefix.size()), oldPhrase_.end());
    Rebuild();
    fields_.editEnabled = true;
    fields_.cancelEnabled = true;
    fields_.applyEnabled = false;
    fields_.length = oldPhrase_.size();
    fields_.lengthColour = LengthColour::Green;
    fields_.previewText = oldPhrase_;
    fields_.fileLabel.clear();
    return true;
}

void PhraseEditor::SetText(ByteView text)
{
    if (!fields_.visible || !fields_.editEnabled) return;
    fields_.editText.assign(text.begin(), text.end());
    Rebuild();
}

// The new phrase is the name prefix followed by the edit text, with the
// lead-byte rule applied to the whole; the preview shows the prefix and then
// the byte pairs of the whole new phrase.
void PhraseEditor::Rebuild()
{
    Bytes joined = fields_.nameLabel;
    joined.insert(joined.end(), fields_.editText.begin(), fields_.editText.end());
    newPhrase_ = ApplyLeadByteRule(joined);

    fields_.previewText = fields_.nameLabel;
    const Bytes pairs = BytePairPreview(newPhrase_);
    fields_.previewText.insert(fields_.previewText.end(), pairs.begin(), pairs.end());
    fields_.length = newPhrase_.size();
    size_ = SizeChangeBetween(oldPhrase_.size(), newPhrase_.size());
    fields_.lengthColour = ColourOf(size_);
    fields_.applyEnabled = !fields_.editText.empty();
    if (fields_.editText.empty()) fields_.lengthColour = LengthColour::Black;
}

void PhraseEditor::SetOnlyThisPhrase(bool checked)
{
    fields_.onlyThisPhrase = checked;
}

void PhraseEditor::Apply()
{
    if (!fields_.visible || !fields_.applyEnabled) return;
    // A phrase fills whole units: an odd one gets a blank, and the size
    // change follows the padded length.
    PadToWholeUnits(newPhrase_);
    size_ = SizeChangeBetween(oldPhrase_.size(), newPhrase_.size());
    if (!RecordChange()) return;

    fields_.applyEnabled = false;
    fields_.cancelEnabled = false;
    fields_.editEnabled = false;
    fields_.progressVisible = true;
    counts_ = {};
    bool failed = false;
    try {
        if (newPhrase_ != oldPhrase_) {
            if (fields_.onlyThisPhrase) {
                ApplyToThisPhrase();
            } else {
                ApplyToAllScripts();
            }
        }
    } catch (const Error& error) {
        // The change stops at this file; what was written stays written, and
        // the dialog closes so that the main window is usable again. Apply
        // ends there: the closing count is not shown.
        shell_.ReportError(error);
        failed = true;
    }
    Close();
    RefreshLoadedScript(state_, shell_);
    if (!failed) shell_.ShowMessage(PhrasesChangedMessage(counts_));
}

// The change log gets its record before any script changes. A phrase holding
// CR, LF or 0x1A could not be read back from the log, and every record behind
// it would be misread, so such a phrase is refused here.
bool PhraseEditor::RecordChange()
{
    const std::filesystem::path log = state_.InWorkDir(kChangeLogName);
    try {
        if (HoldsLineBreakOrEndOfText(newPhrase_)) {
            throw InputError(log, "the new phrase holds a CR, LF or 0x1A byte, which a line of the change log "
                                  "cannot carry; nothing was changed");
        }
        AppendChangeRecord(log, BareName(state_.selectedScriptName), newPhrase_, lineIndex_, fields_.onlyThisPhrase);
    } catch (const Error& error) {
        shell_.ReportError(error);
        return false;
    }
    return true;
}

// The loaded script in the buffer gets the change at the selected phrase's
// address. The buffer is checked to hold that phrase there, so that a change
// can never be written into bytes it was not made for.
void PhraseEditor::ApplyToThisPhrase()
{
    const std::string& file = state_.selectedScriptName;
    if (!HoldsRunAt(state_.script, selected_.address, oldPhrase_)) {
        throw InputError(file, "the loaded script no longer holds the phrase opened at " + fields_.addressLabel +
                                   "; nothing was changed");
    }
    try {
        ReplacePhrase(state_.script, PhraseChange{selected_.address, newPhrase_, size_.delta, size_.grow});
    } catch (const ScriptChangeRefused& refused) {
        ReportRefusedChange(shell_, file, refused);
        return;
    }
    WriteWholeFile(file, state_.script);
    counts_ = {1, 1};
    WritePage(state_.script, state_.pageOptions, PageFileName(file));
}

void PhraseEditor::ApplyToAllScripts()
{
    RunReplaceInAllScripts(state_, shell_, [this](const std::string& name) { ShowFileLabel(name); },
                           {oldPhrase_, newPhrase_, size_, MatchKind::Exact, true}, counts_);
}

void PhraseEditor::ShowFileLabel(const std::string& text)
{
    fields_.fileLabel = text;
    view_.FileLabelChanged(text);
}

void PhraseEditor::Close()
{
    ShowFileLabel("");
    fields_.progressVisible = false;
    fields_.visible = false;
    shell_.SetMainWindowEnabled(true);
}

void PhraseEditor::Cancel()
{
    if (!fields_.visible || !fields_.cancelEnabled) return;
    fields_.visible = false;
    shell_.SetMainWindowEnabled(true);
}

}  // namespace orvane
