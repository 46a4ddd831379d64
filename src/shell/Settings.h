#pragma once

#include "base/Bytes.h"
#include "render/PageOptions.h"
#include "shell/AppState.h"
#include "shell/Shell.h"

#include <filesystem>
#include <string>

namespace orvane {

// "rv.ini": the main window's size, the preview height and the three page
// options, kept between runs. Comment lines (beginning with ";") and empty
// lines may stand anywhere; the other lines are the six values in order:
// width, height, browser height, anchor mode, image extension, image height
// limit (the last kept as text, blanks included).
inline constexpr const char* kSettingsFileName = "rv.ini";
inline constexpr int kMinimumWindowWidth = 400;
inline constexpr int kMinimumWindowHeight = 360;

// The desktop tool's main window size and preview height, the first three
// values of the file. Only the desktop tool's settings code uses them; the
// commands read the page options alone.
struct WindowSizes {
    int width = 635;
    int height = 460;
    int browserHeight = 210;
};

struct Settings {
    WindowSizes windowSizes;
    PageOptions pageOptions;
};

enum class SettingsStatus {
    NotFound,    // the file could not be opened: the defaults are in force
    Read,        // all six values were read
    Incomplete,  // the file ended before all six values: "Error in Ini file!"
    BadNumber,   // a value line is not a whole number; `error` says which
};

struct SettingsReadResult {
    SettingsStatus status = SettingsStatus::NotFound;
    Settings settings;
    std::string error;  // the conversion error's text, for BadNumber
};

inline constexpr const char* kSettingsErrorMessage = "Error in Ini file! Restart the program!";

// Reads the settings as the main window does while it is created. The values
// are applied as they are read: before reading, the page options hold anchor
// mode 0, image extension 0 and an empty height limit, and whatever a reading
// that stops early did not reach keeps those (Incomplete). A missing file
// gives anchor mode 4, image extension 1 and "0". After a value line that is
// not a number, the options not yet read take those same defaults, so the
// program goes on with pages a translator can use.
SettingsReadResult ReadSettings(const std::filesystem::path& file);
SettingsReadResult ParseSettings(ByteView text);

// The 14 lines the program writes, each ended by CR LF.
Bytes FormatSettings(const Settings& settings);
void WriteSettings(const std::filesystem::path& file, const Settings& settings);
// The same as one change of the working folder ("settings"), under its lock;
// a file outside the folder is written straight, as above.
void WriteSettings(AppState& state, Shell& shell, const std::filesystem::path& file, const Settings& settings);

}  // namespace orvane
