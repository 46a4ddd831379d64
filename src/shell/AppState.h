#pragma once

#include "base/Bytes.h"
#include "base/FileStore.h"
#include "journal/JournalOptions.h"
#include "pack/Archive.h"
#include "render/PageOptions.h"
#include "script/PhraseList.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane {

// The scripts of the working directory as the main window's file list shows
// them, and which of them is chosen (-1: none).
struct FileList {
    std::vector<std::string> names;
    int index = -1;
};

// The state every window and command shares for the whole run. Commands reset
// what they use before they use it.
struct AppState {
    std::filesystem::path workDir = ".";

    Bytes script;  // the script buffer: at most kBufferCapacity bytes
    Bytes output;  // the output buffer

    PhraseList phrases;
    PageOptions pageOptions;

    FileList fileList;
    // The full name of the file chosen in the file list (empty: none); the
    // file-name label shows it.
    std::string selectedScriptName;
    // The same name cut after its last dot once listed; "scr" or "htm" is
    // appended to name the script or its page.
    std::string currentScriptName;

    ArchiveTable archiveTable{};

    // Where commands read and write the folder's files: the open change of a
    // command that writes (shell/FolderChange.h), else the disk itself.
    FileStore* files = nullptr;
    DirectFiles directFiles;
    JournalOptions journalOptions;
    // True while this process holds the folder lock exclusive outside a
    // change (shell/FolderChange.h's FolderWriting), so that what runs
    // inside does not wait for its own lock.
    bool folderLocked = false;

    FileStore& Files()
    {
        if (files) return *files;
        return directFiles;
    }
    const FileStore& Files() const
    {
        if (files) return *files;
        return directFiles;
    }
    // Threads for the pack runs (--jobs); 0: as many as the machine has,
    // at most ORVANE_JOBS when that is set.
    std::size_t jobs = 0;

    std::filesystem::path InWorkDir(const std::string& name) const { return workDir / name; }
};

}  // namespace orvane
