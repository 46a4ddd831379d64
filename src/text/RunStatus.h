#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string_view>

namespace orvane {

// How far a text run is translated. The status looks at the run's text after
// its speaker tag (the name-prefix rule), so that renaming a speaker
// translates nothing.
enum class RunStatus {
    Neutral,       // nothing to translate: no Japanese letters
    Untranslated,  // still the Japanese text
    Translated,    // Russian, no Japanese letter left
    Mixed,         // changed, but Japanese letters remain
};

inline constexpr RunStatus kAllRunStatuses[] = {RunStatus::Translated, RunStatus::Mixed, RunStatus::Untranslated,
                                                RunStatus::Neutral};

// "translated", "mixed", "untranslated", "neutral".
std::string_view RunStatusName(RunStatus status);
std::optional<RunStatus> RunStatusFromName(std::string_view name);

// The run against the same run of the original (the untranslated game):
//  - translated when the original's text reads as Russian
//    (text/TypedReading.h, ReadsAsRussian: a previous team's translation
//    kept in the original) and the text is still the original's, or
//    changed without a Japanese letter (mixed with one);
//  - neutral when the original's text has no Japanese letter (kana: the units
//    0x829F-0x82F1 and 0x8340-0x8396; kanji: units led by 0x88-0x9F,
//    0xE0-0xEA, 0xED-0xEE or 0xFA-0xFC);
//  - untranslated when the text is the original's, byte for byte;
//  - translated when it differs and holds no kana and no unit led by
//    0x88-0x9F (units led by 0xE0-0xEF read as letters on the page, so in a
//    changed text they count as Cyrillic);
//  - mixed when it differs and still holds one.
RunStatus StatusOfRun(ByteView run, ByteView originalRun);

// The run on its own, when there is no original. Cyrillic units are those led
// by a byte of the Cyrillic set (0xA8, 0xB8, 0xC0-0xFF) and the code page 932
// Cyrillic codes 0x8440-0x8491; Japanese letters are kana and units led by
// 0x88-0x9F, and units led by 0xE0-0xEA count as kanji when the text also
// holds another Japanese letter (else they are Cyrillic). Translated: Cyrillic
// and no Japanese; mixed: both; untranslated: Japanese only; neutral: neither.
RunStatus StatusOfRun(ByteView run);

// The same rules on a run already split at its tag (see TextUnits.h).
RunStatus StatusOfText(ByteView tag, ByteView text, ByteView originalTag, ByteView originalText);
// With the original's ReadsAsRussian already known.
RunStatus StatusOfText(ByteView tag, ByteView text, ByteView originalTag, ByteView originalText,
                       bool originalIsRussian);
RunStatus StatusOfText(ByteView tag, ByteView text);

// The run on its own by its units alone, without the typed reading that
// StatusOfText asks when a sign of Russian text leads a kanji's unit.
RunStatus StatusOfUnits(ByteView tag, ByteView text);

}  // namespace orvane
