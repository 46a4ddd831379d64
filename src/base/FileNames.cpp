/*
 * Checks and rewrites file names as plain text, without looking at the disk.
 */
#include "base/FileNames.h"

namespace orvane {

bool IsBareFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given because the set contains a NUL, which would otherwise end it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string CutAfterLastDot(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::string(name);
    return std::string(name.substr(0, dot + 1));
}

std::string WithExtension(std::string_view name, std::string_view extension)
{
    // A name without a dot gets none: a01 with htm gives a01htm.
    return CutAfterLastDot(name) + std::string(extension);
}

}  // namespace orvane
