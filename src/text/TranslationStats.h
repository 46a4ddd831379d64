#pragma once

#include "text/RunStatus.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// How many runs have each status.
struct StatusCounts {
    std::size_t translated = 0;
    std::size_t mixed = 0;
    std::size_t untranslated = 0;
    std::size_t neutral = 0;

    void Add(RunStatus status);
    StatusCounts& operator+=(const StatusCounts& other);
    bool operator==(const StatusCounts&) const = default;

    std::size_t Runs() const { return translated + mixed + untranslated + neutral; }
    // The runs with something to translate: all but the neutral ones.
    std::size_t ToTranslate() const { return translated + mixed + untranslated; }
};

StatusCounts CountStatuses(std::span<const RunStatus> statuses);

struct ScriptStatusCounts {
    std::string name;  // "a01.scr"
    StatusCounts counts;
};

// The counts of every script, in the order given, and their sum.
struct TranslationStats {
    std::vector<ScriptStatusCounts> scripts;
    StatusCounts total;
};

TranslationStats SummarizeScripts(std::vector<ScriptStatusCounts> scripts);

// translated ÷ (translated + mixed + untranslated) in tenths of a percent,
// rounded down, so that 100.0 % means every run is translated; 0 when there
// is nothing to translate.
std::size_t TranslatedPerMille(const StatusCounts& counts);

// "12345" -> "12,345".
std::string WithThousandsSeparators(std::size_t number);

// The status bar's summary (UTF-8):
// "Translated 12,345 of 40,210 (30.7 %) • mixed 120 • remaining 27,745",
// where "of" counts the runs to translate and "remaining" the untranslated
// ones (the mixed are begun, and counted on their own).
std::string StatusBarText(const StatusCounts& counts);

}  // namespace orvane
