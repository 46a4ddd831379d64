#include "shell/NameEditor.h"

#include "base/Errors.h"
#include "shell/ScriptView.h"
#include "text/NamePrefix.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"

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
    if (fields_.visible || index >= list.lines.size() || index >= list.entries.size()) return false;
    const Bytes phrase = PhraseOfListLine(list, index);
    const Bytes prefix = FindNamePrefix(phrase);
    if (prefix.empty()) {
        shell_.ShowMessage(kNoNameMessage);
        return false;
    }
    // The new tag always fills whole units. Put in the place of a tag with an
    // odd number of bytes, it would move the rest of every phrase by one byte
    // and split its units, and a 0xFF that was second in a unit would end the
    // run early; such a tag is not renamed.
    if (prefix.size() % 2 != 0) {
        shell_.ReportError(InputError(state_.selectedScriptName,
                                      "the name prefix of this phrase has an odd number of bytes (" +
                                          std::to_string(prefix.size()) +
                                          "); a new prefix would split the text units behind it, so it is not renamed"));
        return false;
    }
    shell_.SetMainWindowEnabled(false);
    oldPrefix_ = prefix;
    fields_.visible = true;
    fields_.editEnabled = true;
    fields_.cancelEnabled = true;
    SetName(NameOfPrefix(prefix));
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
}

void NameEditor::Apply()
{
    if (!fields_.visible || !fields_.okEnabled) return;
    fields_.editEnabled = false;
    fields_.okEnabled = false;
    fields_.cancelEnabled = false;
    const SizeChange size = SizeChangeBetween(oldPrefix_.size(), newPrefix_.size());
    counts_ = {};
    bool failed = false;
    try {
        if (newPrefix_ != oldPrefix_) {
            RunReplaceInAllScripts(state_, shell_, [this](const std::string& name) { ShowFileLabel(name); },
                                   {oldPrefix_, newPrefix_, size, MatchKind::Prefix, true}, counts_);
        }
    } catch (const Error& error) {
        // The renaming stops at this file; what was written stays written,
        // and the dialog closes so that the main window is usable again. OK
        // ends there: the closing count is not shown.
        shell_.ReportError(error);
        failed = true;
    }
    Close();
    RefreshLoadedScript(state_, shell_);
    shell_.ReloadPage();
    if (!failed) shell_.ShowMessage(NamesChangedMessage(counts_));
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
    shell_.SetMainWindowEnabled(true);
}

void NameEditor::Cancel()
{
    if (!fields_.visible || !fields_.cancelEnabled) return;
    fields_.visible = false;
    shell_.SetMainWindowEnabled(true);
}

}  // namespace orvane
