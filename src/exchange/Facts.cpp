/*
 * Converts the facts about an entry to comment lines and back. FactLines writes a line for each
 * fact present, and ReadFactLine recognises a line by the same label constants and fills the
 * matching field. ReadFactLines feeds it a whole comment line by line. Number parsing is strict,
 * so a recognised label with a bad value is reported, while an unrecognised line is passed over.
 */
#include "exchange/Facts.h"

#include "base/Hex.h"

#include <charconv>

namespace orvane {

namespace {

// Writing and reading share these texts, so changing one makes the facts in files already written
// go unrecognised. The blank after the colon is part of the label.
constexpr std::string_view kSpeakerLabel = "speaker: ";
constexpr std::string_view kAddressLabel = "address: ";
constexpr std::string_view kLengthLabel = "length: ";
constexpr std::string_view kUnits = " units";
constexpr std::string_view kKeptTranslated = "the kept original is already translated";

std::string FormatAddress(std::uint32_t address)
{
    return "0x" + EightHexDigits(address);
}

// The whole of `text` as a number of the given base, or nothing.
std::optional<std::uint32_t> ParseNumber(std::string_view text, int base)
{
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // Comparing stop with end refuses trailing characters, as in "12a" in base 10; a value past 32
    // bits comes back as an error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ParseAddress(std::string_view text)
{
    if (!text.starts_with("0x") && !text.starts_with("0X")) return std::nullopt;
    // from_chars does not accept a 0x prefix in base 16, so it is removed first.
    text.remove_prefix(2);
    // The limit is on digits, not value: "0x000000001" is refused although the number would fit. A
    // bare "0x" fails in ParseNumber as empty.
    if (text.size() > 8) return std::nullopt;
    return ParseNumber(text, 16);
}

std::optional<std::uint32_t> ParseLength(std::string_view text)
{
    // "12 units" leaves "12"; the suffix is required and fixed, so "1 unit" is refused.
    if (!text.ends_with(kUnits)) return std::nullopt;
    text.remove_suffix(kUnits.size());
    return ParseNumber(text, 10);
}

}  // namespace

std::vector<std::string> FactLines(const ExchangeEntry& entry)
{
    std::vector<std::string> lines;
    if (!entry.speaker.empty()) lines.push_back(std::string(kSpeakerLabel) + entry.speaker);
    if (entry.address) lines.push_back(std::string(kAddressLabel) + FormatAddress(*entry.address));
    if (entry.length) lines.push_back(std::string(kLengthLabel) + std::to_string(*entry.length) + std::string(kUnits));
    if (entry.keptTranslated) lines.emplace_back(kKeptTranslated);
    return lines;
}

std::optional<std::string> ReadFactLine(std::string_view line, ExchangeEntry& entry)
{
    if (line.starts_with(kSpeakerLabel)) {
        entry.speaker = line.substr(kSpeakerLabel.size());
    } else if (line.starts_with(kAddressLabel)) {
        // A malformed value leaves the field empty, even if an earlier line had set it. When a
        // fact recurs, the last line wins.
        entry.address = ParseAddress(line.substr(kAddressLabel.size()));
        if (!entry.address) return "the address in \"" + std::string(line) + "\" is not 0x and 1 to 8 hex digits";
    } else if (line.starts_with(kLengthLabel)) {
        entry.length = ParseLength(line.substr(kLengthLabel.size()));
        if (!entry.length) return "the length in \"" + std::string(line) + "\" is not a number of units";
    } else if (line == kKeptTranslated) {
        entry.keptTranslated = true;
    }
    return std::nullopt;
}

std::optional<std::string> ReadFactLines(std::string_view lines, ExchangeEntry& entry)
{
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        // Without this a CR would stay in the speaker's name and hide the " units" ending of a
        // length.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Stops at the first bad line; facts taken from earlier lines stay in the entry.
        if (std::optional<std::string> problem = ReadFactLine(line, entry)) return problem;
        if (end == std::string_view::npos) break;
        lines.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace orvane
