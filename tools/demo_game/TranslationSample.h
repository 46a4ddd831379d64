#pragma once

#include "text/TranslationRun.h"

#include <cstddef>
#include <vector>

namespace orvane::demo {

// Runs of a game in translation beside its original, for the tests and
// benchmarks of run status, search and the translation checks. The same shape
// gives the same runs on every machine.
//
// Every run's original is a Japanese sentence of five words (kana and kanji,
// some with leads 0xE0-0xEA) ending in 。, ！ or ？, unique to the run; its
// translation is a Russian sentence of five words with the matching . ! or ?,
// laid out as the demo game lays out Russian text (units of one kind), unique
// too. Three runs in four have a speaker: the original tag is the full-width
// katakana one, the current tag the name editor's Russian one, the same for
// every run of that speaker. Every `neutralEvery`-th run is "……", left as it
// is. The rest are translated, mixed (a Japanese word left among the Russian
// ones) or untouched, in the proportions asked for. Statuses come from
// StatusOfText; the readable texts are the texts as typed (the Japanese of a
// run still the original's as ReadableOriginalText reads it).
struct TranslationSampleShape {
    std::size_t runs = 77000;
    std::size_t scripts = 221;         // a01.scr, a02.scr, ... (at most the demo game's 221)
    unsigned translatedPercent = 100;  // of the runs that are not neutral
    unsigned mixedPercent = 0;         // of the runs that are not neutral
    std::size_t neutralEvery = 20;     // 0: no neutral runs
};

std::vector<TranslationRun> MakeTranslationSample(const TranslationSampleShape& shape);

}  // namespace orvane::demo
