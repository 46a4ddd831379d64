/*
 * Holds one iconv descriptor that the constructor opens, each Convert call resets and reuses, and
 * the destructor closes.
 */
#include "base/TextConverter.h"

#include "base/Errors.h"

namespace orvane {

TextConverter::TextConverter(const char* to, const char* from) : handle_(::iconv_open(to, from))
{
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
        throw InputError("", std::string("the text converter from ") + from + " to " + to + " is not available");
    }
}

TextConverter::~TextConverter()
{
    ::iconv_close(handle_);
}

std::optional<std::string> TextConverter::Convert(std::string_view input)
{
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    // Room for four output bytes per input byte plus 8 to spare, so 3 bytes get 20. If that were
    // too little, iconv would fail and the caller would get nothing, not a cut text.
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

}  // namespace orvane
