#pragma once

#include "app/Bytes.h"
#include "render/PageOptions.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane {

// The archive table: the first 5308 bytes of "message.arc" (count, two bytes
// the tool never interprets, 221 slots of 24 bytes), kept for the whole run so
// that what a build does not set carries over from the last extract or build.
inline constexpr std::size_t kArchiveTableSize = 5308;
using ArchiveTable = std::array<std::uint8_t, kArchiveTableSize>;

// One line of the phrase list: where the text run lies and how long its text
// is (the 0xFF terminator not counted; always even).
struct PhraseEntry {
    std::uint32_t address = 0;
    std::uint32_t length = 0;
};

struct PhraseList {
    std::vector<PhraseEntry> entries;
    std::vector<std::string> lines;  // "[" + 8 hex digits + "]  " + run text bytes
    std::string countLabel;          // "<n> phrases"; empty at start
    bool enabled = false;            // disabled until the first listing

    void Clear()
    {
        entries.clear();
        lines.clear();
    }
};

// The scripts of the working directory as the main window's file list shows
// them, and which of them is chosen (-1: none).
struct FileList {
    std::vector<std::string> names;
    int index = -1;
};

// The main window's size and the preview panel's height, as "rv.ini" keeps them.
struct WindowSizes {
    int width = 635;
    int height = 460;
    int browserHeight = 210;
};

// The state every window and command shares for the whole run. Commands reset
// what they use before they use it.
struct AppState {
    std::filesystem::path workDir = ".";

    Bytes script;  // the script buffer: at most kBufferCapacity bytes
    Bytes output;  // the output buffer

    PhraseList phrases;
    PageOptions pageOptions;
    WindowSizes windowSizes;

    FileList fileList;
    // The full name of the file chosen in the file list (empty: none); the
    // file-name label shows it.
    std::string selectedScriptName;
    // The same name cut after its last dot once listed; "scr" or "htm" is
    // appended to name the script or its page.
    std::string currentScriptName;

    ArchiveTable archiveTable{};

    // Threads for the pack runs (--jobs); 0: as many as the machine has,
    // at most ORVANE_JOBS when that is set.
    std::size_t jobs = 0;

    std::filesystem::path InWorkDir(const std::string& name) const { return workDir / name; }
};

}  // namespace orvane
