#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class TypedTextEncoder;

// Typed text names a byte that no character stands for as "\xNN" (two hex
// digits, either case), as the typed reading writes it (text/TypedReading.h);
// a backslash typed before "x" and two hex digits is written "\\x", and any
// other backslash stands for itself. Reading a text and typing it back thus
// stores the same bytes.

// The text as characters alone ("\\x" made "\x"); nothing when it names a
// byte, which only the phrase editor's encoding can store.
std::optional<std::string> TypedCharacters(std::string_view typed);

// The phrase editor's encoding (text/TypedText.h) of the text, each "\xNN"
// stored as its byte. CR, LF and 0x1A, typed or named, are refused with an
// InputError naming `source`: a change-log line cannot carry them.
Bytes EncodeTypedNotation(std::string_view typed, TypedTextEncoder& encoder, const std::string& source);

// True when the text holds CR, LF or 0x1A, typed or named as "\xNN".
bool TypedLineBreak(std::string_view typed);

inline constexpr const char* kTypedLineBreak = "it holds a line break or 0x1A, which the change log cannot carry";

}  // namespace orvane
