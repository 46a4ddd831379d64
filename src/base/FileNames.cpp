/*
 * Checks that a name stays within one directory and swaps extensions, working on the text alone
 * without touching the file system.
 */
#include "base/FileNames.h"

namespace orvane {

bool HasControlCharacter(std::string_view name)
{
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

bool IsBareFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && !HasControlCharacter(name);
}

std::string CutAfterLastDot(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::string(name);
    return std::string(name.substr(0, dot + 1));
}

std::string WithExtension(std::string_view name, std::string_view extension)
{
    return CutAfterLastDot(name) + std::string(extension);
}

}  // namespace orvane
