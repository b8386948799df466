// Win32 backend: Find_Bitmap_Resource (resources.h) and Load_Icon (win32_backend.h), from the
// executable's own BITMAP and ICON resources.
#include <windows.h>

#include <string>

#include "error.h"
#include "resources.h"
#include "win32_backend.h"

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

namespace win32 {
HICON Load_Icon(std::string_view name, int size_metric) {
    const int size = GetSystemMetrics(size_metric);
    const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), Widen(name).c_str(), IMAGE_ICON, size,
                                   size, LR_SHARED);
    if (icon == nullptr) {
        throw Error("Resource " + std::string(name) + " not found");
    }
    return static_cast<HICON>(icon);
}
}  // namespace win32

}  // namespace toolkit
