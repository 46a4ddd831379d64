#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Fit lays out typed text (UTF-8) as run bytes that the page reads exactly as
// typed, in the fewest 2-byte units. The page shows a unit as two Cyrillic
// letters only when its first byte is one, so text stored as typed loses a
// blank behind an odd word and turns a letter behind a blank into a kanji.
// Fit uses only units that read on their own:
//  - two Russian letters, the first not "я" (0xFF first in a unit ends the run);
//  - one letter and a blank, which shows the letter alone;
//  - two ASCII characters;
//  - one code page 932 character whose lead byte is 0x81..0x9F (lead bytes
//    0xE0..0xEF are letters on the page); every Russian letter has one
//    (0x8440.. for А..Я, 0x8470.. for а..я), which is how a lone "я" stands;
//  - a blank or ASCII sign that cannot pair, in its full-width form, and the
//    look-alikes of edit/StandIns.h for the few characters no unit shows.
// Of the shortest layouts it takes the one that pairs from the left. A text
// whose plain encoding (EncodeTypedText) already reads as typed in whole
// units is kept byte for byte.

// A character shown as its look-alike. Positions count characters from 1.
struct FitSubstitution {
    std::size_t position = 0;
    std::string typed;  // UTF-8
    std::string shown;  // UTF-8
};

// A character no layout shows: nothing is stored then.
struct FitRefusal {
    std::size_t position = 0;
    std::string character;  // UTF-8, or "\xNN" for a byte that is not UTF-8
    std::string reason;
};

struct FitResult {
    Bytes stored;  // whole units, never 0xFF first in a unit; empty when refused
    std::vector<FitSubstitution> substitutions;
    std::optional<FitRefusal> refusal;

    bool fitted() const { return !refusal.has_value(); }
};

FitResult FitTypedText(std::string_view typed);

// The same with the typed-text encoder of a caller that lays out many texts
// (opening one costs more than laying out a line); nullptr opens one.
class TypedTextEncoder;
FitResult FitTypedText(std::string_view typed, TypedTextEncoder* encoder);

// The same on text already split into its characters (base/Utf8.h).
struct Utf8Character;
FitResult FitCharacters(std::string_view typed, const std::vector<Utf8Character>& characters,
                        TypedTextEncoder* encoder);

// Whether Fit lays the text out as exactly `target`: FitCharacters without an
// encoder of its own, fitted, giving those bytes. The typed reading asks it of
// every run, so it keeps its buffers, names no look-alikes and stops at the
// first unit that differs. Not shared between threads.
class FitLayoutCheck {
public:
    bool LaysOutAs(std::string_view typed, const std::vector<Utf8Character>& characters, ByteView target);

private:
    Bytes plain_;  // the plain encoding, when it may be kept in place of the layout
};

// The same answer the straightforward way: the whole FitResult, then its
// bytes compared. What the check above is measured against.
bool FitLaysOutAsReference(std::string_view typed, const std::vector<Utf8Character>& characters, ByteView target);

// Whether a fitted text can follow the speaker tag `tag` in its run. Fit lays
// text out from a unit boundary; behind a tag of odd length (only a
// hand-typed ASCII tag has one) each of its units would be shifted by one
// byte, and the page would read none of them as typed.
bool FitCanFollowTag(ByteView tag);

// "'한' (character 3) cannot be shown: <reason>"
std::string DescribeRefusal(const FitRefusal& refusal);

// "'«' (character 1) is shown as '“'", one line per substitution.
std::string DescribeSubstitution(const FitSubstitution& substitution);

}  // namespace orvane
