#pragma once

#include "script/Rewrite.h"
#include "shell/AppState.h"
#include "shell/DialogView.h"
#include "shell/FolderChange.h"
#include "shell/ScriptBatch.h"
#include "shell/Shell.h"
#include "text/ChangeLog.h"

#include <filesystem>
#include <optional>
#include <string>

namespace orvane {

inline constexpr const char* kUpdatesAcceptedMessage = "Updates accepted!";

// What the "Update" dialog shows, control by control (gui/DialogWidgets.h
// names the widget of each).
struct UpdateDialogFields {
    bool visible = false;
    Bytes oldText;                // "OLD": the phrase as it stands in the record's script
    Bytes newText;                // "NEW": the record's new text
    bool thisPhraseOnly = false;  // "This phrase only", preset from the record
    bool okEnabled = false;       // "OK"
    bool skipEnabled = false;     // "Skip"
    std::string fileLabel;        // the script being processed during "OK"
    std::string recordFile;       // the record's script, as the log names it
    // Where the record stands, beside OLD and NEW: "a01.scr, phrase 17 · record 2 of 5".
    std::string context;
};

// The replay of a change log onto the scripts that lie beside it:
// one record at a time, accepted ("OK"), passed over ("Skip"), or the replay
// left ("Exit"). A change log comes from other translators, so everything in
// it is checked before it is used: a record must name a plain file of the
// working directory, and its new text must be whole text units.
class UpdateDialog {
public:
    UpdateDialog(AppState& state, Shell& shell);
    UpdateDialog(AppState& state, Shell& shell, DialogView& view);

    const UpdateDialogFields& fields() const { return fields_; }

    // "Update" with the log the user chose: its folder becomes the working
    // directory, the log is read, and the dialog shows its first record.
    // Returns whether the dialog opened.
    bool Open(const std::filesystem::path& chosenLog);

    // Shows the next record; "OK" and "Skip" end with it.
    void ShowNextRecord();
    void SetThisPhraseOnly(bool checked);
    void Accept();  // "OK"
    void Skip();    // "Skip"
    void Exit();    // "Exit"

    // Makes the rest of the replay, up to Exit(), one change of the folder:
    // every "OK" is kept in memory as a step of it, each changed script is
    // written once when the replay leaves, and the pages with them. A
    // record that fails leaves nothing of itself, as at each "OK" alone.
    // Returns whether the change could be opened (else the replay goes on
    // writing at each "OK").
    bool BeginOneChange();

    bool scriptsChanged() const { return scriptsChanged_; }
    // The number of the record shown, counted from 1 (0 before the first).
    std::size_t recordNumber() const { return log_ ? log_->recordNumber() : 0; }
    // The number of records in the log, counted as it was opened.
    std::size_t recordCount() const { return recordCount_; }
    const ChangeCounts& counts() const { return counts_; }
    // True when the replay ended because a record's script could not be read.
    bool stoppedOnMissingScript() const { return stoppedOnMissingScript_; }

private:
    struct ShownRecord {
        ChangeRecord record;
        std::optional<FoundPhrase> phrase;  // nothing when the number names no run
        SizeChange size;
    };

    void OfferSkipOnly();
    void ShowContext(const ChangeRecord* record);
    bool CheckRecord(const ChangeRecord& record);
    bool ReadRecordScript(const ChangeRecord& record);
    void ApplyToAllScripts(const ShownRecord& shown);
    void ApplyToRecordPhrase(const ShownRecord& shown);
    void ShowFileLabel(const std::string& text);
    void CommitOneChange();

    AppState& state_;
    Shell& shell_;
    SilentDialogView silent_;
    DialogView& view_;

    UpdateDialogFields fields_;
    std::optional<ChangeLogReader> log_;
    std::size_t recordCount_ = 0;  // the records of the log, counted as it was opened
    std::optional<ShownRecord> shown_;
    std::filesystem::path folderBefore_;  // the working directory before the log's folder became it
    bool scriptsChanged_ = false;
    bool stoppedOnMissingScript_ = false;
    ChangeCounts counts_;
    std::optional<BufferedFolderChange> oneChange_;
};

}  // namespace orvane
