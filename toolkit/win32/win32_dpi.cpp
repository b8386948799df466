// Win32 backend: the DPI mapping of win32_dpi.h. The per-window calls are looked up at run time,
// so that the menu still starts on a system older than they are, at the system's DPI.
#include "win32_dpi.h"

#include <cstdint>

#include "win32_late_imports.h"

namespace toolkit::win32 {
namespace {

// C++ division cuts toward zero, so a remainder with unlike signs takes one more off: -7 / 2 gives
// -4 here, not -3. Coordinates left of or above the origin thus round the same way as the others.
std::int64_t Floor_Div(std::int64_t n, std::int64_t d) {
    return n / d - ((n % d != 0) && ((n < 0) != (d < 0)) ? 1 : 0);
}

}  // namespace

// Adds half a pixel and floors: at 144 DPI, 1 becomes 1.5 and then 2, and -1 becomes -1.
int Dpi::To_Device(int own) const {
    return static_cast<int>(Floor_Div(std::int64_t{own} * dots_ * 2 + designed, 2 * designed));
}

// Edges are converted, not sizes, so neighbours still share an edge; at 144 DPI two one-pixel
// columns become 2 and 1 device pixels wide.
RECT Dpi::To_Device(const Rect& own) const {
    return {To_Device(own.left), To_Device(own.top), To_Device(own.left + own.width),
            To_Device(own.top + own.height)};
}

int Dpi::To_Own(int device) const {
    // The largest x whose device edge To_Device(x) is not right of the device pixel.
    const std::int64_t n = (std::int64_t{device} * 2 + 1) * designed;
    // Minus the floor of -n is a ceiling, and one less is the largest x strictly below the
    // quotient. At 144 DPI device pixel 1 gives 288 / 288, so 0; pixel 2 gives 480 / 288, so 1.
    return static_cast<int>(-Floor_Div(-n, std::int64_t{dots_} * 2) - 1);
}

int Dpi::Length_To_Own(int device) const {
    return static_cast<int>(
        Floor_Div(std::int64_t{device} * designed * 2 + dots_, std::int64_t{dots_} * 2));
}

Point Dpi::To_Own(POINT device) const {
    return {To_Own(static_cast<int>(device.x)), To_Own(static_cast<int>(device.y))};
}

Rect Dpi::Covering(const RECT& device) const {
    const int left = To_Own(static_cast<int>(device.left));
    const int top = To_Own(static_cast<int>(device.top));
    // Without this, an empty rectangle could come out one pixel wide.
    if (device.right <= device.left || device.bottom <= device.top) {
        return {left, top, 0, 0};
    }
    // Right and bottom are exclusive, so the last pixel inside is mapped and one added.
    return {left, top, To_Own(static_cast<int>(device.right) - 1) + 1 - left,
            To_Own(static_cast<int>(device.bottom) - 1) + 1 - top};
}

Dpi System_Dpi() {
    using Get_Dpi_For_System = UINT WINAPI();
    static Get_Dpi_For_System* const for_system =
        late::Load<Get_Dpi_For_System>(L"user32.dll", "GetDpiForSystem");
    if (for_system != nullptr) {
        return Dpi(for_system());
    }
    const HDC screen = GetDC(nullptr);
    const int dots = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return Dpi(dots > 0 ? static_cast<UINT>(dots) : Dpi::designed);
}

Dpi Dpi_Of(HWND window) {
    using Get_Dpi_For_Window = UINT WINAPI(HWND);
    static Get_Dpi_For_Window* const for_window =
        late::Load<Get_Dpi_For_Window>(L"user32.dll", "GetDpiForWindow");
    if (for_window != nullptr && window != nullptr) {
        return Dpi(for_window(window));
    }
    return System_Dpi();
}

RECT Outer_Rectangle(const RECT& client, DWORD style, Dpi dpi) {
    using Adjust_For_Dpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
    static Adjust_For_Dpi* const adjust =
        late::Load<Adjust_For_Dpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    RECT outer = client;
    if (adjust == nullptr || !adjust(&outer, style, FALSE, 0, dpi.Dots())) {
        outer = client;
        AdjustWindowRectEx(&outer, style, FALSE, 0);
    }
    return outer;
}

}  // namespace toolkit::win32
