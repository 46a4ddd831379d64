#pragma once

#include "Random.h"
#include "base/Bytes.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace orvane::demo {

// The dialogue of the demo game. Every maker here returns run text as the
// scripts hold it: whole 2-byte units, never 0xFF as the first byte of a unit
// (the walk would end the run there), never CR, LF or 0x1A, and never longer
// than the length asked for.

// A speaker tag at the start of a run: "[ Haruto] : " in ASCII, or the
// Shift-JIS full-width brackets and colon around the name in katakana.
enum class PrefixForm { Ascii, FullWidth };

struct Speaker {
    std::string_view roman;     // the ASCII tag's name
    std::string_view katakana;  // UTF-8; encoded to Shift-JIS for the full-width tag
    std::string_view voiceTag;  // two letters in the names of the speaker's voice clips
};

// The cast; the first is the main speaker, who leads most lines of the game.
std::span<const Speaker> Cast();

// Always an even number of bytes, so that the text behind it stays in units.
Bytes SpeakerPrefix(const Speaker& speaker, PrefixForm form);

// Untranslated Shift-JIS dialogue of about `length` bytes (at most that).
// `quoted` wraps it in the corner brackets of spoken lines.
Bytes JapaneseLine(Random& random, std::size_t length, bool quoted);

// A line of dialogue as the scripts hold it and, when it is translated, as
// the translator typed it (UTF-8).
struct DemoLine {
    Bytes stored;
    bool translated = false;
    std::string typed;  // empty for Japanese
};

// Translated text: Russian typed as a translator types it and laid out by
// Fit (edit/Fit.h), so that the page reads it as typed: two letters to a
// unit where they pair, a lone blank or sign in its full-width form, "я"
// never first in a unit, the dash shown as the horizontal bar.
DemoLine RussianLine(Random& random, std::size_t length);

// Russian text (UTF-8) laid out as RussianLine lays out its words: by Fit.
Bytes RussianText(std::string_view utf8);

// The Japanese a translated line was made from, as the kept original holds
// it: derived from the typed text alone, so that equal lines have equal
// originals and different lines different ones, and ending as the Russian
// ends (？ for "?", ！ for "!", 。 for ".", …… for "..."). A stock line has
// its stock original; any other takes about `length` bytes (at least 8), in
// corner brackets now and then when `mayQuote`.
Bytes OriginalOf(std::string_view typed, std::size_t length, bool mayQuote);

// A short line that recurs throughout the game ("……", "Да."), so that
// replacing a phrase everywhere finds it in many scripts.
DemoLine StockLine(Random& random, bool translated);

// Shift-JIS for the kana, punctuation and full-width signs the demo uses;
// anything else is a programming error (std::logic_error).
Bytes ShiftJis(std::string_view utf8);

}  // namespace orvane::demo
