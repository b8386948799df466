// Win32 backend: Find_Bitmap_Resource (resources.h), Check_Icon and Set_Icons (win32_backend.h),
// from the executable's own resources: the packed drawings of each scale (BITMAP_1X, BITMAP_2X)
// and icons.
#include <windows.h>

#include <string>
#include <utility>

#include "error.h"
#include "resources.h"
#include "win32_backend.h"

namespace toolkit {

std::optional<std::vector<std::uint8_t>> Find_Bitmap_Resource(std::string_view name, int scale) {
    // Of a type of its own, not BITMAP, a resource is its file as it is.
    const std::string type = "BITMAP_" + std::to_string(scale) + "X";
    const HRSRC found = FindResourceA(nullptr, std::string(name).c_str(), type.c_str());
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
void Check_Icon(std::string_view name) {
    if (FindResourceA(nullptr, std::string(name).c_str(), RT_GROUP_ICON) == nullptr) {
        throw Error("Resource " + std::string(name) + " not found");
    }
}

void Set_Icons(HWND window, std::string_view name) {
    const std::wstring wide = Widen(name);
    for (const auto& [which, metric] :
         {std::pair{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
        const int size = GetSystemMetrics(metric);
        if (const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), wide.c_str(), IMAGE_ICON,
                                           size, size, LR_SHARED)) {
            SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
        }
    }
}
}  // namespace win32

}  // namespace toolkit
