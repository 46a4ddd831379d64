#include "exchange/Context.h"

#include "base/FileIo.h"
#include "exchange/Entry.h"

#include <charconv>

namespace orvane {

std::optional<PhraseContext> ParsePhraseContext(std::string_view context)
{
    const std::size_t colon = context.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view script = context.substr(0, colon);
    const std::string_view number = context.substr(colon + 1);
    if (!IsBareFileName(script) || number.empty() || number[0] == '0') return std::nullopt;
    PhraseContext parsed{std::string(script), 0};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed.phraseNumber);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return parsed;
}

std::string FormatPhraseContext(std::string_view script, std::uint32_t phraseNumber)
{
    return std::string(script) + ":" + std::to_string(phraseNumber);
}

bool IsSpeakerContext(std::string_view context)
{
    return context == kSpeakerContext;
}

}  // namespace orvane
