#pragma once

#include "base/Bytes.h"

#include <string>
#include <string_view>

namespace orvane {

// What a translator types is Unicode (UTF-8 here); the scripts hold bytes.
// Each character is stored in Windows-1251 when it has a code there (Russian
// letters, ASCII and the common signs), otherwise in Shift-JIS (with the
// Windows additions of code page 932 for the few signs Shift-JIS proper
// lacks). A character with a code in neither, or text that is not UTF-8, is
// refused with an InputError naming `source`.
Bytes EncodeTypedText(std::string_view utf8, const std::string& source);

// The page's reading of stored bytes, for display, is ReadableText
// (render/ReadableText.h).

}  // namespace orvane
