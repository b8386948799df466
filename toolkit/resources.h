// What a backend supplies from the executable's embedded resources.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace toolkit {

// The named bitmap resource as drawn at `scale` times its laid-out size (2 for dense screens), or
// nothing when the executable has no bitmap of that name at that scale: its .bmp file packed as a
// zlib stream.
std::optional<std::vector<std::uint8_t>> Find_Bitmap_Resource(std::string_view name, int scale = 1);

}  // namespace toolkit
