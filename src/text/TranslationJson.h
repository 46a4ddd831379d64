#pragma once

#include "text/CheckFinding.h"
#include "text/TranslationStats.h"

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

}  // namespace orvane
