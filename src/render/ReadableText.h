#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The readable form of run text, for display, statistics and search: the text
// as the page shows it, in UTF-8. The page writer's bytes for the run's units
// (render/PageUnit.h) are read as one code page 932 stream (a Cyrillic unit
// thus reads as its letters, a letter followed by a blank or sign as the
// letter alone, and a unit that starts with a blank and ends in a letter
// turns the letter into the lead byte of a Shift-JIS code). Zero bytes show
// nothing, as in a browser. A byte the code page rejects (a lead byte without
// a trail byte it takes, 0x80, 0xA0, 0xFD..0xFF) is written "\xNN" with two
// upper-case hex digits, and reading goes on at the next byte. An odd last
// byte is read as a unit whose second byte is zero.
std::string ReadableText(ByteView run);

// True when ReadableText(run) is `text`, found without writing the reading
// out: it stops at the first character that differs.
bool ReadsAsText(ByteView run, std::string_view text);

// The readable form of a run that is still the game's original: its own bytes
// read as code page 932, without the letter rule (it is Japanese, and kanji
// whose lead byte is 0xE0..0xEF would read as letters), with the same "\xNN"
// for rejected bytes and zero bytes dropped.
std::string ReadableOriginalText(ByteView run);

// The page's reading of a run as characters, zero bytes dropped; nothing
// when the page shows some byte as "\xNN".
std::optional<std::u32string> PageCharacters(ByteView run);

// The same into the caller's buffers (`page` takes the page writer's bytes),
// for readers of many runs; false when the page shows some byte as "\xNN".
bool PageCharacters(ByteView run, std::u32string& characters, Bytes& page);

// The page's reading of a run piece by piece, with the unit each piece comes
// from, for checks that point at units. A character whose bytes straddle two
// units belongs to the unit where it begins; a unit that the page enters in
// the middle of such a character has lost its footing, and what it shows up
// to the next unit that starts cleanly belongs to the unit that caused it.
struct PagePiece {
    char32_t character = 0;  // the character shown, or the rejected byte
    bool rejected = false;   // shown as "\xNN"
    std::size_t unit = 0;    // from 0
};

std::vector<PagePiece> ReadPagePieces(ByteView run);

}  // namespace orvane
