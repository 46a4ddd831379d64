/*
 * Searches the game's runs for those with the same bytes as a phrase, or beginning with a given
 * prefix, and words the result for display. Both searches go once through the runs and hand each
 * match to the same counter, which remembers the script of the last match. The script count is
 * right only while the runs of one script stand together.
 */
#include "shell/SameTextPlaces.h"

#include <algorithm>

namespace orvane {

namespace {

bool HoldsText(const TranslationRun& candidate, ByteView run)
{
    // Equal total length keeps both comparisons below inside `run`: a tag of 4 bytes and a text of
    // 6 can match only a run of 10.
    if (candidate.tag.size() + candidate.text.size() != run.size()) return false;
    const auto textStart = run.begin() + static_cast<std::ptrdiff_t>(candidate.tag.size());
    return std::equal(candidate.tag.begin(), candidate.tag.end(), run.begin()) &&
           std::equal(candidate.text.begin(), candidate.text.end(), textStart);
}

bool BeginsWith(const TranslationRun& candidate, ByteView prefix)
{
    // Joined first, since the prefix may end inside the tag or reach into the text.
    Bytes whole = candidate.tag;
    whole.insert(whole.end(), candidate.text.begin(), candidate.text.end());
    return whole.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

// Counts `candidate` among the places; the runs come script after script,
// so a script is counted as its first match is met.
void CountPlace(SameTextPlaces& places, const TranslationRun& candidate, const std::string& script,
                const std::string*& lastScript)
{
    ++places.runs;
    // Matches in scripts A, A, B count as three runs but two scripts; the pointer is null until
    // the first match.
    const bool newScript = lastScript == nullptr || *lastScript != candidate.script;
    if (newScript) ++places.scripts;
    lastScript = &candidate.script;
    if (candidate.script == script) return;
    places.inOtherScripts = true;
    // `<=` lets the list grow to one name past the limit, which later tells that more scripts
    // follow.
    if (newScript && places.firstOtherScripts.size() <= kNamedScripts)
        places.firstOtherScripts.push_back(candidate.script);
}

std::string Counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

SameTextPlaces PlacesWithSameText(const GameRuns& game, ByteView run, const std::string& script, std::uint32_t line)
{
    SameTextPlaces places;
    const std::string* lastScript = nullptr;
    for (const TranslationRun& candidate : game.runs) {
        // Leaves out the phrase itself; the same text on another line of its script still counts.
        if (candidate.script == script && candidate.line == line) continue;
        if (HoldsText(candidate, run)) CountPlace(places, candidate, script, lastScript);
    }
    return places;
}

SameTextPlaces PlacesWithPrefix(const GameRuns& game, ByteView prefix, const std::string& script)
{
    SameTextPlaces places;
    const std::string* lastScript = nullptr;
    for (const TranslationRun& candidate : game.runs) {
        // No line is left out here, so a run of `script` itself counts too.
        if (BeginsWith(candidate, prefix)) CountPlace(places, candidate, script, lastScript);
    }
    return places;
}

std::string OtherScriptsNamed(const SameTextPlaces& places)
{
    std::string names;
    for (std::size_t at = 0; at < places.firstOtherScripts.size() && at < kNamedScripts; ++at) {
        names += (names.empty() ? "" : ", ") + places.firstOtherScripts[at];
    }
    // One more name than shown was kept: more scripts follow.
    if (places.firstOtherScripts.size() > kNamedScripts) names += " …";
    return names;
}

std::string SameTextNote(const SameTextPlaces& places)
{
    // Without a match the script count is 0 as well, so this case gets its own wording.
    if (places.runs == 0) return "in no other place";
    return "also in " + Counted(places.runs, "place", "places") + " in " + Counted(places.scripts, "script", "scripts");
}

}  // namespace orvane
