/*
 * Holds the rules that exchange entries must meet, both before they are written and after they are
 * read. EntryProblem words the first broken rule of a single entry, or gives nullopt. The two list
 * checks call it for each entry, look for repeated entries through IdentityOf and throw at the
 * first problem. CheckEntriesRead also fills in the location and settles the fuzzy mark before it
 * checks.
 */
#include "edit/ExchangeChecks.h"

#include "edit/ExchangeContext.h"
#include "edit/ExchangeText.h"

#include <algorithm>
#include <unordered_map>

namespace orvane {

namespace {

// The problem from ExchangeTextProblem continues the sentence begun here with the name of the
// field.
std::optional<std::string> TextProblem(const char* field, const std::string& text)
{
    std::optional<std::string> problem = ExchangeTextProblem(text);
    if (problem) return std::string("the ") + field + " " + *problem;
    return std::nullopt;
}

std::optional<std::string> PlaceProblem(const ExchangeEntry& entry)
{
    if (IsSpeakerContext(entry.context)) {
        if (!entry.location.empty()) return "a speaker entry has no location, but this one has \"" + entry.location + "\"";
        return std::nullopt;
    }
    if (!ParsePhraseContext(entry.context)) {
        return "the context \"" + entry.context + "\" is neither SCRIPT:PHRASE (as a01.scr:17) nor \"speaker\"";
    }
    // A phrase names its place twice, and the two must be equal, so an empty location is refused
    // here as well.
    if (entry.location != entry.context) {
        return "the location \"" + entry.location + "\" is not the context \"" + entry.context + "\"";
    }
    return std::nullopt;
}

// What makes an entry the same as another: a phrase's context, a speaker's
// original name.
std::string IdentityOf(const ExchangeEntry& entry)
{
    // Speaker entries share one context, so the source has to tell them apart: the names Anna and
    // Boris give two keys, Anna twice gives one.
    return IsSpeakerContext(entry.context) ? std::string(kSpeakerContext) + "\n" + entry.source : entry.context;
}

std::string Repetition(const ExchangeEntry& entry, const std::string& firstPlace)
{
    if (IsSpeakerContext(entry.context)) return "the speaker \"" + entry.source + "\" appears twice (" + firstPlace + ")";
    return entry.context + " appears twice (" + firstPlace + ")";
}

}  // namespace

std::optional<std::string> EntryProblem(const ExchangeEntry& entry)
{
    // The context's own text is checked first, since PlaceProblem quotes it in its messages.
    if (std::optional<std::string> problem = TextProblem("context", entry.context)) return problem;
    if (std::optional<std::string> problem = PlaceProblem(entry)) return problem;
    if (std::optional<std::string> problem = TextProblem("source", entry.source)) return problem;
    if (std::optional<std::string> problem = TextProblem("target", entry.target)) return problem;
    if (std::optional<std::string> problem = TextProblem("speaker", entry.speaker)) return problem;
    if (std::any_of(entry.speaker.begin(), entry.speaker.end(), [](char c) { return c == '\r' || c == '\n'; })) {
        return std::string("the speaker's name is not one line");
    }
    // Only the last character counts; a backslash inside the name is accepted.
    if (entry.speaker.ends_with('\\')) return std::string("the speaker's name ends with a backslash");
    return std::nullopt;
}

void CheckEntriesToWrite(std::span<const ExchangeEntry> entries)
{
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExchangeEntry& entry = entries[i];
        if (std::optional<std::string> problem = EntryProblem(entry)) throw InputError(entry.context, *problem);
        // emplace keeps the earlier value when the key exists, so first->second is the first
        // index. Indexes 2 and 7 are reported as "entries 3 and 8".
        const auto [first, isNew] = seen.emplace(IdentityOf(entry), i);
        if (!isNew) throw InputError(entry.context, Repetition(entry, "entries " + std::to_string(first->second + 1) +
                                                                          " and " + std::to_string(i + 1)));
    }
}

bool WrittenFuzzy(const ExchangeEntry& entry)
{
    // An entry without a translation does not count as fuzzy, whatever its flag says.
    return entry.fuzzy && !entry.target.empty();
}

void CheckEntriesRead(std::vector<ExchangeEntry>& entries)
{
    std::unordered_map<std::string, std::size_t> seen;
    for (ExchangeEntry& entry : entries) {
        // This has to come before EntryProblem, which refuses a phrase whose location differs from
        // its context. A speaker's location stays empty, as its rule demands.
        if (entry.location.empty() && !IsSpeakerContext(entry.context)) entry.location = entry.context;
        entry.fuzzy = WrittenFuzzy(entry);
        if (std::optional<std::string> problem = EntryProblem(entry)) {
            throw ExchangeInputError(entry.file, entry.line, *problem);
        }
        // The line is kept instead of an index, so that a repetition can point to the first one in
        // the file.
        const auto [first, isNew] = seen.emplace(IdentityOf(entry), entry.line);
        if (!isNew) {
            throw ExchangeInputError(entry.file, entry.line,
                                     Repetition(entry, "first on line " + std::to_string(first->second)));
        }
    }
}

}  // namespace orvane
