/*
 * Turns statistics, findings and search results into JSON text. Each public function builds a
 * whole ordered document in memory, where the order of assignment is the order of the keys, and
 * passes it to one shared function for writing. Counts take the same shape for a single script and
 * for the total because both go through the same helper.
 */
#include "exchange/TranslationJson.h"

#include <nlohmann/json.hpp>

namespace orvane {

namespace {

using Json = nlohmann::ordered_json;

Json CountsToJson(const StatusCounts& counts)
{
    Json json;
    json["runs"] = counts.Runs();
    json["translated"] = counts.translated;
    json["mixed"] = counts.mixed;
    json["untranslated"] = counts.untranslated;
    json["neutral"] = counts.neutral;
    return json;
}

// The one place that settles how bad text is handled: invalid UTF-8 is replaced instead of making
// dump throw, so one odd script name cannot stop the output.
std::string Written(const Json& json, int indent)
{
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string StatsToJson(const TranslationStats& stats, int indent)
{
    Json scripts = Json::array();
    for (const ScriptStatusCounts& script : stats.scripts) {
        Json entry;
        entry["name"] = script.name;
        // Merges the counts into the script's own object, after "name", instead of nesting them
        // under a key of their own.
        entry.update(CountsToJson(script.counts));
        scripts.push_back(std::move(entry));
    }
    Json json;
    json["scripts"] = std::move(scripts);
    json["total"] = CountsToJson(stats.total);
    return Written(json, indent);
}

std::string FindingsToJson(std::span<const Finding> findings, int indent)
{
    Json json = Json::array();
    for (const Finding& finding : findings) {
        Json entry;
        entry["check"] = finding.check;
        entry["script"] = finding.script;
        entry["line"] = finding.line;
        entry["address"] = finding.address;
        entry["message"] = finding.message;
        json.push_back(std::move(entry));
    }
    return Written(json, indent);
}

std::string FoundRunsToJson(std::span<const FoundRun> runs, int indent)
{
    Json json = Json::array();
    for (const FoundRun& run : runs) {
        Json entry;
        entry["script"] = run.script;
        entry["line"] = run.line;
        entry["address"] = run.address;
        entry["text"] = run.text;
        // Both branches must be a Json for the conditional to have one type. A missing original
        // becomes null, which keeps it apart from an original that is an empty string.
        entry["original"] = run.original ? Json(*run.original) : Json(nullptr);
        entry["status"] = std::string(RunStatusName(run.status));
        json.push_back(std::move(entry));
    }
    return Written(json, indent);
}

}  // namespace orvane
