#include "shell/UpdateDialog.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/FolderChange.h"
#include "shell/Pages.h"
#include "shell/ScriptView.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"

namespace orvane {

namespace fs = std::filesystem;

UpdateDialog::UpdateDialog(AppState& state, Shell& shell) : state_(state), shell_(shell), view_(silent_) {}

UpdateDialog::UpdateDialog(AppState& state, Shell& shell, DialogView& view) : state_(state), shell_(shell), view_(view)
{
}

bool UpdateDialog::Open(const fs::path& chosenLog)
{
    if (fields_.visible) return false;
    folderBefore_ = state_.workDir;
    state_.workDir = fs::absolute(chosenLog).parent_path();
    Bytes text;
    try {
        text = ReadWholeFile(chosenLog, kChangeLogLimit);
    } catch (const Error& error) {
        shell_.ReportError(error);
        return false;
    }
    // The whole log is read at once and its file closed, so nothing keeps the
    // phrase editor from appending to a log of the same name later.
    recordCount_ = CountChangeRecords(chosenLog, text);
    log_.emplace(chosenLog, std::move(text));
    scriptsChanged_ = false;
    stoppedOnMissingScript_ = false;
    shell_.SetBusy(true);
    fields_ = {};
    fields_.visible = true;
    fields_.okEnabled = true;
    fields_.skipEnabled = true;
    ShowNextRecord();
    return true;
}

void UpdateDialog::ShowNextRecord()
{
    if (!fields_.visible || !log_) return;
    shown_.reset();
    fields_.oldText.clear();
    fields_.newText.clear();
    fields_.recordFile.clear();
    std::optional<ChangeRecord> record;
    try {
        record = log_->ReadChangeRecord();
    } catch (const Error& error) {
        ShowContext(nullptr);
        shell_.ReportError(error);
        OfferSkipOnly();
        return;
    }
    if (!record) {
        fields_.context.clear();
        fields_.okEnabled = false;
        fields_.skipEnabled = false;
        shell_.ShowMessage(kUpdatesAcceptedMessage);
        return;
    }
    ShowContext(&*record);
    fields_.recordFile = record->fileName;
    if (!CheckRecord(*record) || !ReadRecordScript(*record)) return;

    ShownRecord shown{*record, FindPhraseByNumber(state_.script, record->phraseNumber), {}};
    fields_.newText = record->newText;
    if (shown.phrase) fields_.oldText = shown.phrase->runText;
    fields_.thisPhraseOnly = record->onlyThisPhrase;
    shown.size = SizeChangeBetween(fields_.oldText.size(), fields_.newText.size());
    fields_.okEnabled = true;
    fields_.skipEnabled = true;
    shown_ = std::move(shown);
}

// The record's place: its script and phrase (when it could be read), and its
// number among the log's records; nothing after the last one.
void UpdateDialog::ShowContext(const ChangeRecord* record)
{
    const std::size_t number = log_->recordNumber();
    if (number > recordCount_) {
        fields_.context.clear();
        return;
    }
    std::string where = record ? record->fileName + ", phrase " + std::to_string(record->phraseNumber) + " \u00B7 "
                               : "";
    fields_.context = where + "record " + std::to_string(number) + " of " + std::to_string(recordCount_);
}

// A record that cannot be applied can only be passed over: "OK" is disabled,
// so nothing of an earlier record can be applied in its name.
void UpdateDialog::OfferSkipOnly()
{
    fields_.okEnabled = false;
    fields_.skipEnabled = true;
}

bool UpdateDialog::CheckRecord(const ChangeRecord& record)
{
    const std::string where = "record " + std::to_string(log_->recordNumber());
    std::string problem;
    if (!IsBareFileName(record.fileName)) {
        problem = where + " names '" + record.fileName + "', which is not a file name of the working directory";
    } else if (!IsWholeUnitText(record.newText)) {
        problem = where + " (" + record.fileName +
                  "): the new text does not fill whole text units (an odd length, or 0xFF first in a unit)";
    } else {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(state_.InWorkDir(record.fileName), error);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            problem = where + " names '" + record.fileName + "', which is not a plain file of the working directory";
        }
    }
    if (problem.empty()) return true;
    shell_.ReportError(InputError(log_->log(), problem + "; the record is not applied"));
    OfferSkipOnly();
    return false;
}

bool UpdateDialog::ReadRecordScript(const ChangeRecord& record)
{
    const fs::path file = state_.InWorkDir(record.fileName);
    try {
        if (!state_.Files().CanOpenForReading(file)) {
            shell_.ShowMessage("File " + record.fileName + " does not exist! Can not proceed!");
        } else {
            state_.script = ReadScriptFile(state_.Files(), file);
            return true;
        }
    } catch (const Error& error) {
        shell_.ReportError(error);
    }
    stoppedOnMissingScript_ = true;
    Exit();
    return false;
}

void UpdateDialog::SetThisPhraseOnly(bool checked)
{
    fields_.thisPhraseOnly = checked;
}

void UpdateDialog::Accept()
{
    if (!fields_.visible || !fields_.okEnabled || !shown_) return;
    try {
        if (SearchChangedFolder(state_, "*.scr").empty()) return;
    } catch (const Error& error) {
        shell_.ReportError(error);
        return;
    }
    counts_ = {};
    const ShownRecord& shown = *shown_;
    try {
        FolderChange change(state_, shell_,
                            {"update", "update " + shown.record.fileName + " phrase " +
                                           std::to_string(shown.record.phraseNumber) +
                                           (fields_.thisPhraseOnly ? "" : " in all scripts")});
        // Without a phrase of that number there is no address and no old
        // text to replace: nothing is changed in either scope.
        if (shown.phrase && fields_.newText != fields_.oldText) {
            if (fields_.thisPhraseOnly) {
                ApplyToRecordPhrase(shown);
            } else {
                ApplyToAllScripts(shown);
            }
        }
        change.Commit();
    } catch (const Error& error) {
        // "OK" ends at this file and the dialog stays on the record; nothing
        // of the record is written.
        counts_ = {};
        ShowFileLabel("");
        shell_.ReportError(error);
        return;
    }
    if (counts_.files > 0) scriptsChanged_ = true;
    ShowFileLabel("");
    shell_.ShowMessage(PhrasesChangedMessage(counts_));
    ShowNextRecord();
}

void UpdateDialog::ApplyToAllScripts(const ShownRecord& shown)
{
    RunReplaceInAllScripts(
        state_, shell_, [this](const std::string& name) { ShowFileLabel(name); },
        {fields_.oldText, fields_.newText, shown.size, MatchKind::Exact, false}, counts_);
}

// The record's script is read again under the folder lock, its phrase found
// again by number, and it must still hold the text shown as OLD: another
// process may have changed the script since the record was shown, and the
// change goes into the bytes as they are now.
void UpdateDialog::ApplyToRecordPhrase(const ShownRecord& shown)
{
    const fs::path file = state_.InWorkDir(shown.record.fileName);
    Bytes script = ReadScriptFile(state_.Files(), file);
    // Bytes unchanged since they were shown (as always while a whole replay
    // is one change under the lock) hold the phrase found then.
    const std::optional<FoundPhrase> now =
        script == state_.script ? shown.phrase : FindPhraseByNumber(script, shown.record.phraseNumber);
    if (!now || now->runText != shown.phrase->runText) {
        throw InputError(file, "phrase " + std::to_string(shown.record.phraseNumber) +
                                   " is no longer the one shown; nothing was changed");
    }
    state_.script = std::move(script);
    try {
        ReplacePhrase(state_.script, PhraseChange{now->address, fields_.newText, shown.size.delta, shown.size.grow});
    } catch (const ScriptChangeRefused& refused) {
        ReportRefusedChange(shell_, file, refused);
        return;
    }
    state_.Files().Write(file, state_.script);
    counts_ = {1, 1};
}

void UpdateDialog::Skip()
{
    if (!fields_.visible || !fields_.skipEnabled) return;
    ShowNextRecord();
}

void UpdateDialog::Exit()
{
    if (!fields_.visible) return;
    log_.reset();
    shown_.reset();
    // The main window writes a page only when it is missing, so every page
    // is written here, and the main window's script listed afresh; after a
    // log from another folder it shows that folder instead.
    if (scriptsChanged_) WriteAllPages(state_, shell_);
    CommitOneChange();
    std::error_code unknown;
    if (!fs::equivalent(folderBefore_, state_.workDir, unknown)) {
        ShowWorkingFolder(state_, shell_);
    } else if (scriptsChanged_) {
        state_.phrases.Clear();
        shell_.PhraseListChanged();
        if (!state_.selectedScriptName.empty()) RefreshLoadedScript(state_, shell_);
    } else {
        ReadBackSelectedScript(state_, shell_);
    }
    fields_ = {};
    shell_.SetBusy(false);
}

bool UpdateDialog::BeginOneChange()
{
    if (!fields_.visible || oneChange_) return false;
    try {
        oneChange_.emplace(state_, shell_,
                           Transaction::Description{"update", "update from " + log_->log().filename().string()});
    } catch (const Error& error) {
        shell_.ReportError(error);
        return false;
    }
    return true;
}

void UpdateDialog::CommitOneChange()
{
    if (!oneChange_) return;
    try {
        oneChange_->Commit();
    } catch (const Error& error) {
        shell_.ReportError(error);
    }
    oneChange_.reset();
}

void UpdateDialog::ShowFileLabel(const std::string& text)
{
    fields_.fileLabel = text;
    view_.FileLabelChanged(text);
}

}  // namespace orvane
