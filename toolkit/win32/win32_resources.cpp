// Win32 backend: Find_Bitmap_Resource (resources.h), from the executable's own BITMAP resources.
#include <windows.h>

#include <string>

#include "resources.h"

namespace toolkit {

std::optional<std::vector<std::uint8_t>> Find_Bitmap_Resource(std::string_view name) {
    // The resource compiler keeps the DIB of a .bmp file and drops its file header.
    const HRSRC found = FindResourceA(nullptr, std::string(name).c_str(), RT_BITMAP);
    if (found == nullptr) {
        return std::nullopt;
    }
    const HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
    if (bytes == nullptr) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(nullptr, found));
}

}  // namespace toolkit
