#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"

#include <filesystem>
#include <string>

namespace orvane {

// What the main window does with the script chosen in its file list: the
// script buffer holds that script as its file now stands whenever the window
// is usable, the phrase list describes it and the preview shows its page.

// Reads a compiled (or compressed) script whole; a file larger than the
// buffer is refused with an InputError and nothing is read.
Bytes ReadScriptFile(const std::filesystem::path& file);
// The same through a file store: a file an open change staged reads as staged.
Bytes ReadScriptFile(const FileStore& files, const std::filesystem::path& file);

// The full name of a file of the working directory, as the file list gives it.
std::string FullName(const AppState& state, const std::string& bareName);

// The part of a full name after its last path separator.
std::string BareName(const std::string& fullName);

// Choosing a script in the file list: it becomes the
// selected and current script, is read into the script buffer and listed.
void ChooseScript(AppState& state, Shell& shell, const std::string& bareName);
void ChooseListedScript(AppState& state, Shell& shell, int index);

// Lists the script in the buffer: fills the phrase list and
// count label, enables the list, writes the page when it is missing and shows it.
void ListLoadedScript(AppState& state, Shell& shell);

// Empties the phrase list, reads the selected script again and lists it.
void RefreshLoadedScript(AppState& state, Shell& shell);

// Reads the selected script (if any) back into the script buffer, leaving the
// phrase list and the preview as they are. Every command that used the buffer
// for other files ends with this.
void ReadBackSelectedScript(AppState& state, Shell& shell);

// The working directory changed (an update from a log in another folder):
// the main window forgets the old folder's script and shows the new folder:
// its file list, and, when a script was chosen before, its first script.
void ShowWorkingFolder(AppState& state, Shell& shell);

// Puts the selected script back into the script buffer when a command that
// used the buffer for other files ends, however it ends (the buffer holds
// the selected script whenever the main window is usable). Release() does it
// at once, for a command whose last message must follow it; Dismiss() is for
// a way out on which the command has not touched the buffer, or has put the
// script back otherwise.
class SelectedScriptRestore {
public:
    SelectedScriptRestore(AppState& state, Shell& shell) : state_(state), shell_(shell) {}
    ~SelectedScriptRestore() { Release(); }
    SelectedScriptRestore(const SelectedScriptRestore&) = delete;
    SelectedScriptRestore& operator=(const SelectedScriptRestore&) = delete;

    void Release()
    {
        if (!pending_) return;
        pending_ = false;
        ReadBackSelectedScript(state_, shell_);
    }
    void Dismiss() { pending_ = false; }

private:
    AppState& state_;
    Shell& shell_;
    bool pending_ = true;
};

// Reads the directory's compiled scripts into the file list again, keeping
// the chosen index; a chosen entry is chosen again as by a click.
void ReloadFileList(AppState& state, Shell& shell);

}  // namespace orvane
