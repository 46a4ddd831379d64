#pragma once

#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// One conversion of glibc iconv between two code pages, open for the
// converter's lifetime. Opening one costs far more than converting a short
// text, so callers that convert many pieces keep one converter for all.
class TextConverter {
public:
    // Raises InputError when the platform has no such conversion.
    TextConverter(const char* to, const char* from);
    ~TextConverter();
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    // The whole input converted, or nothing when any of it has no code (or
    // it ends inside a character).
    std::optional<std::string> Convert(std::string_view input);

private:
    iconv_t handle_;
};

}  // namespace orvane
