/*
 * Reports speaker tags that the page cannot show, one finding for each distinct tag. The runs are
 * taken in order; the first translated or mixed run with a tag has it checked, and later runs with
 * the same tag are passed over. The finding carries that run's index in the given span.
 */
#include "text/SpeakerTagCheck.h"

#include "render/ReadableText.h"
#include "text/Unshowable.h"
#include "text/UnshowableCheck.h"

#include <cstdio>
#include <unordered_set>

namespace orvane {

namespace {

// The key only views the tag's bytes, so they must stay in place while the set of seen tags is in
// use.
std::string_view AsKey(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string TypedTag(const TranslationRun& run)
{
    return run.tag == run.originalTag ? ReadableOriginalText(run.tag) : TypedReadingOfStored(run.tag);
}

// "0xE3 0x59": the bytes of the unit.
std::string UnitBytes(ByteView tag, std::size_t unit)
{
    std::string text;
    // Unit 1 covers bytes 2 and 3; the check against the size lets a tag of odd length end in a
    // unit of one byte.
    for (std::size_t at = 2 * unit; at < tag.size() && at < 2 * unit + 2; ++at) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", tag[at]);
        if (!text.empty()) text += ' ';
        text += hex;
    }
    return text;
}

}  // namespace

void FindUnshowableSpeakerTags(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings)
{
    std::unordered_set<std::string_view> seen;
    for (std::size_t at = 0; at < runs.size(); ++at) {
        const TranslationRun& run = runs[at];
        // Runs are filtered by status before their tag is noted as seen. The other way round, an
        // untranslated run would use up the tag, and a later translated run with it would go
        // unreported.
        if (run.tag.empty() || (run.status != RunStatus::Translated && run.status != RunStatus::Mixed)) continue;
        if (!seen.insert(AsKey(run.tag)).second) continue;
        const std::string typed = TypedTag(run);
        const std::vector<UnshowablePlace> places = FindUnshowableUnits(run.tag, typed);
        if (places.empty()) continue;
        findings.push_back({at, check::kSpeaker,
                            "the tag " + typed + " cannot be shown on the page (" +
                                UnitBytes(run.tag, places.front().unit) + "): rename the speaker"});
    }
}

}  // namespace orvane
