/*
 * Builds the suggestion list as ordered JSON, so the keys come out in the order they are assigned
 * here, and the suggestions keep the order they were passed in.
 */
#include "exchange/MemoryJson.h"

#include <nlohmann/json.hpp>

namespace orvane {

std::string SuggestionsToJson(std::span<const Suggestion> suggestions, int indent)
{
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const Suggestion& suggestion : suggestions) {
        // Starting as an array makes a suggestion without differences print [] instead of null.
        Json differs = Json::array();
        for (const TextSpan& span : suggestion.differs)
            differs.push_back({{"start", span.start}, {"length", span.length}});
        Json entry;
        entry["text"] = suggestion.translation;
        entry["score"] = suggestion.score;
        entry["source"] = suggestion.source;
        entry["original"] = suggestion.original;
        entry["differs"] = std::move(differs);
        list.push_back(std::move(entry));
    }
    // With `replace`, invalid UTF-8 becomes U+FFFD; the default handler would throw.
    return list.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace orvane
