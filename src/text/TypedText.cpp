#include "text/TypedText.h"

#include "base/Errors.h"
#include "render/CyrillicMap.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <optional>

namespace orvane {

namespace {

// One conversion of glibc iconv, opened for the length of one call.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(::iconv_open(to, from))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw InputError("", std::string("the text converter from ") + from + " to " + to + " is not available");
        }
    }
    ~Converter() { ::iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The whole input converted, or nothing when any of it has no code.
    std::optional<std::string> Convert(std::string_view input)
    {
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        std::string output(input.size() * 4 + 8, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        if (::iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
            return std::nullopt;
        }
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    iconv_t handle_;
};

// The length of the UTF-8 sequence that begins with `lead`, or 0 when `lead`
// cannot begin one. The converters check the continuation bytes.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::string Escaped(std::uint8_t byte)
{
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

}  // namespace

Bytes EncodeTypedText(std::string_view utf8, const std::string& source)
{
    Converter toWindows1251("CP1251", "UTF-8");
    Converter toShiftJis("SHIFT_JIS", "UTF-8");
    Converter toCodePage932("CP932", "UTF-8");
    Converter checkUtf8("UTF-32LE", "UTF-8");
    Bytes stored;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[at]));
        const std::string_view character = utf8.substr(at, length);
        if (length == 0 || character.size() != length || !checkUtf8.Convert(character)) {
            throw InputError(source, "the text is not valid UTF-8 at byte " + std::to_string(at + 1));
        }
        std::optional<std::string> code = toWindows1251.Convert(character);
        if (!code) code = toShiftJis.Convert(character);
        if (!code) code = toCodePage932.Convert(character);
        if (!code) {
            throw InputError(source, "the character '" + std::string(character) +
                                         "' has no code in Windows-1251 or Shift-JIS");
        }
        stored.insert(stored.end(), code->begin(), code->end());
        at += length;
    }
    return stored;
}

std::string ReadableText(ByteView stored)
{
    Converter fromWindows1251("UTF-8", "CP1251");
    Converter fromShiftJis("UTF-8", "CP932");
    std::string readable;
    auto appendEach = [&](ByteView bytes, Converter& converter) {
        for (std::uint8_t byte : bytes) {
            const std::optional<std::string> text = converter.Convert(std::string_view(reinterpret_cast<const char*>(&byte), 1));
            readable += text ? *text : Escaped(byte);
        }
    };
    for (std::size_t at = 0; at < stored.size(); at += 2) {
        const ByteView unit = stored.subspan(at, std::min<std::size_t>(2, stored.size() - at));
        if (IsCyrillicByte(unit[0])) {
            appendEach(unit, fromWindows1251);
            continue;
        }
        const std::optional<std::string> text =
            fromShiftJis.Convert(std::string_view(reinterpret_cast<const char*>(unit.data()), unit.size()));
        if (text) {
            readable += *text;
        } else {
            appendEach(unit, fromShiftJis);
        }
    }
    return readable;
}

}  // namespace orvane
