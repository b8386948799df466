// What a backend supplies from the executable's embedded resources.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace toolkit {

// The device-independent bitmap data (without a file header) of the named bitmap resource, or
// nothing when the executable has no bitmap of that name.
std::optional<std::vector<std::uint8_t>> Find_Bitmap_Resource(std::string_view name);

}  // namespace toolkit
