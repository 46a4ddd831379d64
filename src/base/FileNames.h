#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Files are named relative to the working directory; one file name becomes
// another by cutting after its last "." and appending a three-letter
// extension ("scr", "mes", "htm").

// A name read from a file (an archive slot, a change-log record) or typed on
// the command line may only name a file directly in the working directory:
// no folder part, not "." or "..", not empty, not absolute, and no control
// character (below 0x20, or 0x7F). A line break in a name would split a
// change-log record in two when the log is read back; a NUL cuts it short.
bool IsBareFileName(std::string_view name);

// True when `name` holds a byte below 0x20 or the byte 0x7F.
bool HasControlCharacter(std::string_view name);

// "a01.scr" -> "a01.": the name cut after its last ".", keeping the dot. A
// name without a dot is returned unchanged.
std::string CutAfterLastDot(std::string_view name);

// "a01.scr" + "htm" -> "a01.htm".
std::string WithExtension(std::string_view name, std::string_view extension);

}  // namespace orvane
