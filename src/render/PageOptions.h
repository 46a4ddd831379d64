#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// The options a script page is written with. Links are written when the anchor
// mode is greater than 2, pictures when it is even: 1 nothing, 2 pictures only,
// 3 links only, 4 both. The image extension picks the letters that replace a
// picture name's own extension: 1 "jpg", 2 "png", 3 "gif", 4 "bmp". The image
// height limit "0" means none; any other text becomes the height attribute.
struct PageOptions {
    std::uint8_t anchorMode = 4;
    std::uint8_t imageExtension = 1;
    std::string heightLimit = "0";

    bool operator==(const PageOptions&) const = default;
};

}  // namespace orvane
