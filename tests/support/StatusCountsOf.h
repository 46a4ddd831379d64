#pragma once

#include "text/TranslationStats.h"

#include <cstddef>

namespace orvane::test {

// A script's counts of runs by status, written in one line.
inline StatusCounts StatusCountsOf(std::size_t translated, std::size_t mixed, std::size_t untranslated,
                                   std::size_t neutral)
{
    StatusCounts counts;
    counts.translated = translated;
    counts.mixed = mixed;
    counts.untranslated = untranslated;
    counts.neutral = neutral;
    return counts;
}

}  // namespace orvane::test
