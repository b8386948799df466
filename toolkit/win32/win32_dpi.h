// Win32 backend: the DPI of a window, and the mapping between the pixels the toolkit works in (the
// window's own, 96 to an inch) and the device pixels of the screen the window is on.
#pragma once

#include <windows.h>

#include "geometry.h"

namespace toolkit::win32 {

// Sent by a form to each of its child windows once it has taken a new DPI, so that they lay
// themselves out again at it. WM_APP + 1 and + 2 are taken (win32_accessibility.h,
// win32_window_class.h).
inline constexpr UINT dpi_changed_message = WM_APP + 3;

class Dpi {
public:
    static constexpr UINT designed = 96;

    constexpr explicit Dpi(UINT dots = designed) : dots_(dots == 0 ? designed : dots) {}
    UINT Dots() const { return dots_; }
    // Device pixels to one of the window's own.
    double Scale() const { return static_cast<double>(dots_) / designed; }

    // An edge or a length, rounded to the nearest device pixel; what is laid out side by side
    // at the window's pixels stays side by side.
    int To_Device(int own) const;
    RECT To_Device(const Rect& own) const;
    // The window's pixel the device pixel lies in: each device pixel belongs to the rectangle
    // To_Device gives it to. Negative coordinates (a captured pointer left of the window) too.
    int To_Own(int device) const;
    Point To_Own(POINT device) const;
    // A length or a place of the screen in the window's pixels, rounded: To_Device undone.
    int Length_To_Own(int device) const;
    // The smallest rectangle of the window's own pixels that covers the device rectangle.
    Rect Covering(const RECT& device) const;

    friend bool operator==(const Dpi&, const Dpi&) = default;

private:
    UINT dots_;
};

// The window's DPI where the system gives each window its own (Windows 10 and later); else the
// system's, which a window of this process then has.
Dpi Dpi_Of(HWND window);
// The DPI of the screen a window made now would be laid out for.
Dpi System_Dpi();
// The outer rectangle of a window of that style around a client rectangle, with the frame and
// caption the system draws at that DPI.
RECT Outer_Rectangle(const RECT& client, DWORD style, Dpi dpi);

}  // namespace toolkit::win32
