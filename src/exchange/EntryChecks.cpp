/*
 * Checks exchange entries on their way out and in. Writing is strict: CheckEntriesToWrite throws
 * at the first entry that breaks a rule, then looks for repetitions across the whole list. Reading
 * is lenient: CheckEntriesRead normalises each entry and stores a reason in its problem field, so
 * one bad entry does not stop the others. Both paths share TextsProblem for the source, target and
 * speaker texts, but only writing compares the location with the context.
 */
#include "exchange/EntryChecks.h"

#include "exchange/Context.h"
#include "exchange/EntryText.h"

#include <algorithm>
#include <tuple>

namespace orvane {

namespace {

// Puts the field's name before the bare reason, giving for example "the source is not valid UTF-8
// (byte 5)".
std::optional<std::string> TextProblem(const char* field, const std::string& text)
{
    std::optional<std::string> problem = ExchangeTextProblem(text);
    if (problem) return std::string("the ") + field + " " + *problem;
    return std::nullopt;
}

std::optional<std::string> PlaceProblem(const ExchangeEntry& entry)
{
    if (IsSpeakerContext(entry.context)) {
        if (!entry.location.empty())
            return "a speaker entry has no location, but this one has \"" + entry.location + "\"";
        return std::nullopt;
    }
    if (!ParsePhraseContext(entry.context)) {
        return "the context \"" + entry.context + "\" is neither SCRIPT:PHRASE (as a01.scr:17) nor \"speaker\"";
    }
    if (entry.location != entry.context) {
        return "the location \"" + entry.location + "\" is not the context \"" + entry.context + "\"";
    }
    return std::nullopt;
}

// What makes an entry the same as another: a phrase's context, a speaker's
// original name.
struct Identity {
    // Part of the key, so a speaker whose original name happens to read "a01.scr:17" does not
    // clash with that phrase.
    bool speaker = false;
    // Borrows the text of the entry, which must stay alive and unchanged while the identities are
    // in use.
    std::string_view key;
    std::size_t index = 0;

    bool operator<(const Identity& other) const
    {
        // The index comes last so that equal keys end up side by side in their original order,
        // which the neighbour comparison in FirstRepetition relies on.
        return std::tie(speaker, key, index) < std::tie(other.speaker, other.key, other.index);
    }
};

// The first entry, in order, that repeats an earlier one, with that earlier
// one: (earlier index, repeating index). Sorted, so 40,000 entries cost one
// allocation rather than a hash node each.
std::optional<std::pair<std::size_t, std::size_t>> FirstRepetition(std::span<const ExchangeEntry> entries)
{
    std::vector<Identity> identities;
    identities.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool speaker = IsSpeakerContext(entries[i].context);
        identities.push_back({speaker, speaker ? entries[i].source : entries[i].context, i});
    }
    std::sort(identities.begin(), identities.end());
    std::optional<std::pair<std::size_t, std::size_t>> first;
    for (std::size_t i = 1; i < identities.size(); ++i) {
        const Identity& earlier = identities[i - 1];
        const Identity& later = identities[i];
        if (earlier.speaker != later.speaker || earlier.key != later.key) continue;
        // Sorting by key loses the list order, so the smallest repeating index is kept. For keys
        // A, B, B, A the pairs are (0, 3) and (1, 2), and (1, 2) wins because index 2 repeats
        // first. With three equal keys the first pair wins, so the earlier index is the first
        // occurrence.
        if (!first || later.index < first->second) first = std::pair(earlier.index, later.index);
    }
    return first;
}

std::string Repetition(const ExchangeEntry& entry, const std::string& firstPlace)
{
    if (IsSpeakerContext(entry.context))
        return "the speaker \"" + entry.source + "\" appears twice (" + firstPlace + ")";
    return entry.context + " appears twice (" + firstPlace + ")";
}

}  // namespace

namespace {

std::optional<std::string> TextsProblem(const ExchangeEntry& entry)
{
    if (std::optional<std::string> problem = TextProblem("source", entry.source)) return problem;
    if (std::optional<std::string> problem = TextProblem("target", entry.target)) return problem;
    if (std::optional<std::string> problem = TextProblem("speaker", entry.speaker)) return problem;
    // ExchangeTextProblem lets CR and LF through, since source and target may span lines, so the
    // speaker's name needs its own test.
    if (std::any_of(entry.speaker.begin(), entry.speaker.end(), [](char c) { return c == '\r' || c == '\n'; })) {
        return std::string("the speaker's name is not one line");
    }
    if (entry.speaker.ends_with('\\')) return std::string("the speaker's name ends with a backslash");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadProblem(const ExchangeEntry& entry)
{
    // The characters are checked first because ContextProblem quotes the context in its message.
    if (std::optional<std::string> problem = TextProblem("context", entry.context)) return problem;
    if (std::optional<std::string> problem = ContextProblem(entry.context)) return problem;
    return TextsProblem(entry);
}

std::optional<std::string> EntryProblem(const ExchangeEntry& entry)
{
    if (std::optional<std::string> problem = TextProblem("context", entry.context)) return problem;
    // The location needs no character check of its own: it must be empty or equal to the context,
    // which has just passed.
    if (std::optional<std::string> problem = PlaceProblem(entry)) return problem;
    return TextsProblem(entry);
}

void CheckEntriesToWrite(std::span<const ExchangeEntry> entries)
{
    for (const ExchangeEntry& entry : entries) {
        if (std::optional<std::string> problem = EntryProblem(entry)) throw InputError(entry.context, *problem);
    }
    if (const auto repetition = FirstRepetition(entries)) {
        const auto [first, again] = *repetition;
        // The indexes count from 0 and the message from 1, so the pair (1, 2) reads "entries 2 and
        // 3".
        throw InputError(entries[again].context, Repetition(entries[again], "entries " + std::to_string(first + 1) +
                                                                                " and " + std::to_string(again + 1)));
    }
}

bool WrittenFuzzy(const ExchangeEntry& entry)
{
    return entry.fuzzy && !entry.target.empty();
}

void CheckEntriesRead(std::vector<ExchangeEntry>& entries)
{
    for (ExchangeEntry& entry : entries) {
        // Location and fuzzy mark are put right even for an entry that already has a problem; only
        // the search for a new problem is skipped, so the reader's own reason is kept.
        entry.location = IsSpeakerContext(entry.context) ? std::string() : entry.context;
        entry.fuzzy = WrittenFuzzy(entry);
        if (!entry.problem.empty()) continue;
        if (std::optional<std::string> problem = ReadProblem(entry)) entry.problem = std::move(*problem);
    }
}

}  // namespace orvane
