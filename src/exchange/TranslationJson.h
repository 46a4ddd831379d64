#pragma once

#include "text/CheckFinding.h"
#include "text/TranslationStats.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orvane {

// The JSON forms of the statistics and the findings, keys in the order shown.
// `indent` below 0 writes one line; text that is not UTF-8 (a script name in
// another encoding) is written with U+FFFD in its place.

// {"scripts":[{"name":"a01.scr","runs":N,"translated":N,"mixed":N,
//   "untranslated":N,"neutral":N}, ...],"total":{"runs":N,...}}
std::string StatsToJson(const TranslationStats& stats, int indent = -1);

// [{"check":"...","script":"a01.scr","line":N,"address":N,"message":"..."}, ...]
std::string FindingsToJson(std::span<const Finding> findings, int indent = -1);

// One run a search found, as `find` lists it.
struct FoundRun {
    std::string script;
    std::uint32_t line = 0;
    std::uint32_t address = 0;
    std::string text;                     // the whole run, readable
    std::optional<std::string> original;  // the original's whole run; nothing when none is kept
    RunStatus status = RunStatus::Neutral;
};

// [{"script":"a01.scr","line":N,"address":N,"text":"...","original":"..."
//   (null without an original),"status":"translated"}, ...]
std::string FoundRunsToJson(std::span<const FoundRun> runs, int indent = -1);

}  // namespace orvane
