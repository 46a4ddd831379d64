/*
 * Counts the other runs of the game that carry the same tag and text, and words the result as a
 * short note.
 */
#include "shell/SameTextPlaces.h"

#include <algorithm>

namespace orvane {

namespace {

bool HoldsText(const TranslationRun& candidate, ByteView run)
{
    // The total length is compared first, which keeps both comparisons below inside run: a tag of
    // 4 bytes and a text of 6 can only match a run of 10.
    if (candidate.tag.size() + candidate.text.size() != run.size()) return false;
    const auto textStart = run.begin() + static_cast<std::ptrdiff_t>(candidate.tag.size());
    return std::equal(candidate.tag.begin(), candidate.tag.end(), run.begin()) &&
           std::equal(candidate.text.begin(), candidate.text.end(), textStart);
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
    // The runs come script after script, so a script is counted as its first match is met.
    for (const TranslationRun& candidate : game.runs) {
        // The opened run would match itself, so it is left out by script and line together.
        if (candidate.script == script && candidate.line == line) continue;
        if (!HoldsText(candidate, run)) continue;
        ++places.runs;
        // Matches in scripts a, a and b give 3 runs and 2 scripts. The pointer refers into
        // game.runs, which stays unchanged during the loop.
        if (lastScript == nullptr || *lastScript != candidate.script) ++places.scripts;
        lastScript = &candidate.script;
        if (candidate.script != script) places.inOtherScripts = true;
    }
    return places;
}

std::string SameTextNote(const SameTextPlaces& places)
{
    if (places.runs == 0) return "in no other place";
    return "also in " + Counted(places.runs, "place", "places") + " in " + Counted(places.scripts, "script", "scripts");
}

}  // namespace orvane
