// Window icons from the bytes of an .ico file, decoded alike on every platform.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace toolkit {

// One image of an icon, top row first, as 0xFFRRGGBB, or 0 where its mask makes it transparent.
struct Icon_Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Every uncompressed bitmap image of the file, in the file's order. Images of another kind (PNG,
// say) and damaged ones are left out, so that another image of the icon may still serve.
std::vector<Icon_Image> Decode_Icon(std::span<const std::uint8_t> file);

}  // namespace toolkit
