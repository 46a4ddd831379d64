#pragma once

#include <string>

namespace orvane::test {

// The names of a folder's listing (a map from a file's name to its bytes or
// its version) that differ between `before` and `after`, for a failure
// message: " name" for a file changed or gone, " +name" for one that came.
template <class Listing>
std::string ChangedNames(const Listing& before, const Listing& after)
{
    std::string names;
    for (const auto& [name, contents] : before) {
        const auto other = after.find(name);
        if (other == after.end() || other->second != contents) names += " " + name;
    }
    for (const auto& [name, contents] : after) {
        if (!before.count(name)) names += " +" + name;
    }
    return names;
}

}  // namespace orvane::test
