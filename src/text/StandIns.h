#pragma once

namespace orvane {

// Characters the page may show in place of a typed one, when Fit lays text
// out (edit/Fit.h):
//  - a blank or ASCII sign that cannot share a unit with a neighbour stands
//    alone in its full-width form (the ideographic space for a blank,
//    U+FF01..U+FF5E for the rest), which code page 932 has as a two-byte code;
//  - a character with a Windows-1251 code but no layout the page shows is
//    shown as the code page 932 sign that looks like it: « and „ as “, » as ”,
//    the em and en dashes as the horizontal bar ―. The double and single
//    quote marks, whose full-width forms code page 932 has only among the IBM
//    additions (lead byte 0xFA, a Cyrillic letter on the page), stand alone:
//    a straight double quote that opens a word (at the start, after a blank
//    or an opening bracket) as “, one that closes as ”, the single quotes
//    ' and ‘ as ’.

// The full-width form of a blank or printable ASCII character; 0 for others.
char32_t FullWidthForm(char32_t ascii);

// The look-alike Fit shows for `typed`; 0 when it has none.
char32_t LookAlike(char32_t typed);

// The look-alike of a character that opens a word: “ for a straight double
// quote, else the same as LookAlike.
char32_t OpeningLookAlike(char32_t typed);

// True when a straight quote after `before` (0 at the start of the text)
// opens a word.
bool OpensWord(char32_t before);

// The one form in which the typed reading gives back the characters Fit
// stores alike: „ “ as «; " ” as »; ‘ ’ as '; – ― as —; the full-width
// ASCII forms as ASCII and the ideographic space as a blank. Any other
// character is its own form.
char32_t ReadBackForm(char32_t shown);

// True when the page showing `shown` where `typed` was typed reads as typed:
// the same character, its full-width form or its look-alike.
bool ShowsAsTyped(char32_t shown, char32_t typed);

}  // namespace orvane
