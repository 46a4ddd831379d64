#pragma once

#include "base/Bytes.h"
#include "render/PageOptions.h"

#include <string>
#include <string_view>

namespace orvane {

// The script page: a plain HTML rendering of one compiled script. Every text
// run, script link and picture instruction becomes one fragment that opens
// with "<br>", the instruction's address in 8 lowercase hex digits and ": ".
// There is no header, no charset declaration, no closing tag and no line end;
// text bytes are written without escaping. Windows-1251 letters are written
// as their Shift-JIS codes, so the page reads as Shift-JIS throughout.
//
// The page may be larger than the script (Cyrillic units double in size), so
// the output grows as needed.
void RenderPage(ByteView script, const PageOptions& options, Bytes& page);
Bytes RenderPage(ByteView script, const PageOptions& options);

// "a01.scr" -> "a01.htm": the page of a script lies beside it.
std::string PageFileName(std::string_view scriptName);

}  // namespace orvane
