/*
 * Turns the ini text into Settings and back. ReadSettings loads the bytes and hands them to
 * ParseSettings, which takes value lines one after another through NextValueLine; a value is known
 * by its position alone, so FormatSettings has to write the six in the same order. The caller
 * learns from the status how far the parse got. Both WriteSettings functions write what
 * FormatSettings returns, either straight to the file or as a change of the working folder.
 */
#include "shell/Settings.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/TextLines.h"
#include "shell/FolderChange.h"

#include <algorithm>
#include <optional>

namespace orvane {

namespace {

bool IsValueLine(const std::string& line)
{
    // The empty test comes first because it guards line[0]. Only the first character counts: a
    // line with a blank before its ";" is a value line.
    return !line.empty() && line[0] != ';';
}

// Reads lines until one is a value line; nothing when the text ends first.
std::optional<std::string> NextValueLine(TextLineReader& reader)
{
    while (!reader.AtEnd()) {
        std::string line = reader.ReadLine();
        if (IsValueLine(line)) return line;
    }
    return std::nullopt;
}

}  // namespace

SettingsReadResult ParseSettings(ByteView text)
{
    SettingsReadResult result;
    Settings& settings = result.settings;
    settings.pageOptions = PageOptions{0, 0, ""};
    TextLineReader reader(Bytes(text.begin(), text.end()));

    // Values 1 to 5 are whole numbers; each must be followed by more of the
    // file, since the sixth value comes after them.
    for (int value = 1; value <= 5; ++value) {
        const std::optional<std::string> line = NextValueLine(reader);
        // Tested before the number is parsed, so a text that ends with its fourth value is
        // Incomplete even if that line is no number, and the anchor mode stays 0.
        if (!line || reader.AtEnd()) {
            result.status = SettingsStatus::Incomplete;
            return result;
        }
        const std::optional<std::int32_t> number = ParseInteger(*line);
        if (!number) {
            const PageOptions defaults;
            // An anchor mode already read is kept: with 2 as the fourth value and "x" as the
            // fifth, the mode stays 2 while the extension and the limit take their defaults.
            if (value <= 4) settings.pageOptions.anchorMode = defaults.anchorMode;
            settings.pageOptions.imageExtension = defaults.imageExtension;
            settings.pageOptions.heightLimit = defaults.heightLimit;
            result.status = SettingsStatus::BadNumber;
            result.error = NotAnIntegerMessage(*line);
            return result;
        }
        switch (value) {
        // A smaller width is raised, so 250 becomes 400; the browser height below has no such
        // minimum.
        case 1: settings.windowSizes.width = std::max(*number, kMinimumWindowWidth); break;
        case 2: settings.windowSizes.height = std::max(*number, kMinimumWindowHeight); break;
        case 3: settings.windowSizes.browserHeight = *number; break;
        case 4: settings.pageOptions.anchorMode = static_cast<std::uint8_t>(*number); break;
        case 5: settings.pageOptions.imageExtension = static_cast<std::uint8_t>(*number); break;
        }
    }
    // The height limit is the whole line as it stands; it may be the last line.
    const std::optional<std::string> limit = NextValueLine(reader);
    if (!limit) {
        result.status = SettingsStatus::Incomplete;
        return result;
    }
    settings.pageOptions.heightLimit = *limit;
    result.status = SettingsStatus::Read;
    return result;
}

SettingsReadResult ReadSettings(const std::filesystem::path& file)
{
    Bytes text;
    try {
        text = ReadWholeFile(file, 1 << 20);
    } catch (const Error&) {
        // Every Error from the read ends here. The settings are default-constructed, without the
        // zeros ParseSettings starts from.
        SettingsReadResult missing;
        missing.status = SettingsStatus::NotFound;
        return missing;
    }
    return ParseSettings(text);
}

Bytes FormatSettings(const Settings& settings)
{
    const std::string lines[] = {
        ";[Orlisk Ini File]",
        ";[Changes Must be done before starting the program!]",
        ";[Main Form Width]",
        std::to_string(settings.windowSizes.width),
        ";[Main Form Height]",
        std::to_string(settings.windowSizes.height),
        ";[Browser Height]",
        std::to_string(settings.windowSizes.browserHeight),
        ";[Anchor settings (1=nothing, 2=no <a>, 3=no img, 4=All)]",
        std::to_string(settings.pageOptions.anchorMode),
        ";[Img ext (1=jpg, 2=png, 3=gif, 4=bmp)]",
        std::to_string(settings.pageOptions.imageExtension),
        ";[Img Max Height (0=no max)]",
        settings.pageOptions.heightLimit,
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return ToBytes(text);
}

void WriteSettings(const std::filesystem::path& file, const Settings& settings)
{
    WriteWholeFile(file, FormatSettings(settings));
}

}  // namespace orvane

namespace orvane {

void WriteSettings(AppState& state, Shell& shell, const std::filesystem::path& file, const Settings& settings)
{
    std::error_code unknown;
    // The path is made absolute first because a bare file name has no parent path. If the folders
    // cannot be compared, the result is false and the file is written straight.
    if (!std::filesystem::equivalent(std::filesystem::absolute(file).parent_path(), state.workDir, unknown)) {
        WriteSettings(file, settings);
        return;
    }
    FolderChange change(state, shell, {"settings", "settings " + file.filename().string()});
    state.Files().Write(file, FormatSettings(settings));
    change.Commit();
}

}  // namespace orvane
