#include "shell/FolderChange.h"

#include "base/JournalRecovery.h"

#include <algorithm>

namespace orvane {

std::string FolderBusyText(pid_t holder)
{
    const std::string who = holder > 0 ? "another Orvane (pid " + std::to_string(holder) + ")" : "another Orvane";
    return who + " is changing this folder";
}

FolderBusy::FolderBusy(const std::filesystem::path& folder, pid_t holder)
    : Error(folder.string(), FolderBusyText(holder) + "; nothing was changed"), holder_(holder)
{
}

FolderLock TakeFolderLock(const std::filesystem::path& folder, Shell& shell)
{
    pid_t holder = 0;
    if (std::optional<FolderLock> lock = FolderLock::TryLock(folder, &holder)) return std::move(*lock);
    if (!shell.WaitForFolder(holder)) throw FolderBusy(folder, holder);
    return FolderLock::Lock(folder);
}

FolderChange::FolderChange(AppState& state, Shell& shell, Transaction::Description description) : state_(state)
{
    if (state.files) return;  // joins the change already open
    lock_.emplace(TakeFolderLock(state.workDir, shell));
    Recover(*lock_, state.journalOptions);
    change_.emplace(*lock_, std::move(description), state.journalOptions);
    state.files = &*change_;
}

FolderChange::~FolderChange() { Close(); }

void FolderChange::Close()
{
    if (!change_) return;
    state_.files = nullptr;
    change_.reset();  // drops whatever was not committed
    lock_.reset();
}

std::size_t FolderChange::Commit()
{
    if (!change_) return 0;
    const std::size_t changed = change_->Commit();
    Close();
    return changed;
}

std::vector<DirEntry> SearchChangedFolder(const AppState& state, std::string_view pattern)
{
    std::vector<DirEntry> found = SearchDirectory(state.workDir, pattern);
    const auto* change = dynamic_cast<const Transaction*>(state.files);
    if (!change) return found;
    for (const std::string& name : change->ChangedFiles()) {
        if (!MatchesPattern(name, pattern)) continue;
        const auto listed = std::find_if(found.begin(), found.end(), [&](const DirEntry& e) { return e.name == name; });
        const bool present = change->CanOpenForReading(state.InWorkDir(name));
        if (listed == found.end() && present) found.push_back({name, change->Read(state.InWorkDir(name)).size()});
        if (listed != found.end() && !present) found.erase(listed);
    }
    std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return found;
}

}  // namespace orvane
