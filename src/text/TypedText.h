#pragma once

#include "base/Bytes.h"
#include "base/TextConverter.h"

#include <cstdint>
#include <optional>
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

// The same rule with its converters kept open, for callers that encode many
// texts (an import of thousands of translations): opening a converter costs
// far more than converting a line.
class TypedTextEncoder {
public:
    TypedTextEncoder();

    Bytes Encode(std::string_view utf8, const std::string& source);

private:
    TextConverter toWindows1251_;
    TextConverter toShiftJis_;
    TextConverter toCodePage932_;
    TextConverter checkUtf8_;
};

// Windows-1251 as the encoder has it: the character of a byte (0 for the
// control bytes and for 0x98, which is none), and the byte of a character
// (nothing when Windows-1251 lacks it).
char32_t Windows1251Character(std::uint8_t byte);
std::optional<std::uint8_t> Windows1251Byte(char32_t character);

// The page's reading of stored bytes, for display, is ReadableText
// (render/ReadableText.h).

}  // namespace orvane
