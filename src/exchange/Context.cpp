/*
 * Reads, writes and explains the contexts that name an entry. ParsePhraseContext is the strict
 * test the rest leans on: ContextProblem looks for a reason only after it has failed, and KeyOf
 * accepts a phrase's name only when it succeeds. ReferencedKey runs KeyOf over a list and demands
 * that all recognised names agree.
 */
#include "exchange/Context.h"

#include "base/FileIo.h"
#include "exchange/Entry.h"

#include <charconv>

namespace orvane {

std::optional<PhraseContext> ParsePhraseContext(std::string_view context)
{
    // Splitting at the last colon leaves any other colon in the script part, where the test below
    // refuses it: "a:b:17" gives "a:b" and "17".
    const std::size_t colon = context.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view script = context.substr(0, colon);
    const std::string_view number = context.substr(colon + 1);
    if (!IsBareFileName(script) || script.find(':') != std::string_view::npos || number.empty() || number[0] == '0') {
        return std::nullopt;
    }
    PhraseContext parsed{std::string(script), 0};
    // from_chars takes no sign for an unsigned type and reports 4294967296 as out of range. It
    // stops at the first non-digit, so "17x" is caught only by comparing end.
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

std::optional<std::string> ContextProblem(std::string_view context)
{
    // Valid contexts leave here, so each test below merely picks the most helpful message for one
    // already refused.
    if (IsSpeakerContext(context) || ParsePhraseContext(context)) return std::nullopt;
    const std::string quoted = "the context \"" + std::string(context) + "\" ";
    if (context.empty()) return std::string("the entry has no context (SCRIPT:PHRASE, as a01.scr:17, or \"speaker\")");
    if (context.find_first_of(" \t\r\n") != std::string_view::npos) {
        return quoted + "holds a blank or a line break; a context is SCRIPT:PHRASE (as a01.scr:17) or \"speaker\"";
    }
    const std::size_t colon = context.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view script = context.substr(0, colon);
        if (!IsBareFileName(script)) {
            return quoted + "names a path; a script is named by its bare file name (as a01.scr:17)";
        }
        const std::string_view number = context.substr(colon + 1);
        // Only zeros means phrase 0; "017" also fails to parse but gets the general message at the
        // end.
        if (!number.empty() && number.find_first_not_of('0') == std::string_view::npos) {
            return quoted + "names phrase 0; phrases are numbered from 1";
        }
    }
    return quoted + "is neither SCRIPT:PHRASE (as a01.scr:17) nor \"speaker\"";
}

std::optional<std::string> KeyOf(std::string_view name)
{
    if (IsSpeakerContext(name)) return std::string(name);
    // This comes before the phrase test, which would otherwise try "speaker:3" as phrase 3 of a
    // script named "speaker". The size test demands at least one character after the colon.
    if (name.starts_with(kSpeakerContext) && name.size() > std::string_view(kSpeakerContext).size() + 1 &&
        name[std::string_view(kSpeakerContext).size()] == ':') {
        const std::string_view number = name.substr(std::string_view(kSpeakerContext).size() + 1);
        if (number.find_first_not_of("0123456789") == std::string_view::npos) return std::string(kSpeakerContext);
    }
    if (ParsePhraseContext(name)) return std::string(name);
    return std::nullopt;
}

std::optional<std::string> ReferencedKey(const std::vector<std::string>& references)
{
    std::optional<std::string> found;
    for (const std::string& reference : references) {
        std::optional<std::string> key = KeyOf(reference);
        if (!key) continue;
        // Equal keys may recur: "speaker:1" and "speaker:2" both give "speaker" and agree, while
        // two different phrases make the result ambiguous.
        if (found && *found != *key) return std::nullopt;
        found = std::move(key);
    }
    return found;
}

}  // namespace orvane
