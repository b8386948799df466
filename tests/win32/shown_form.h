// A shown form of the Win32 backend with two overlapping images, a memo and a timer, and the
// message pumping and mouse messages that tests drive it with.
#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "form_holder.h"

namespace win32_test {

inline constexpr toolkit::Rect back_bounds{10, 20, 40, 30};
inline constexpr toolkit::Rect front_bounds{30, 30, 40, 30};  // overlaps the back image
inline constexpr toolkit::Rect memo_bounds{100, 80, 150, 60};

inline constexpr std::array<toolkit::Component_Description, 4> components = {{
    {"Back", toolkit::Component_Kind::Image, back_bounds, true, {}, 0},
    {"Front", toolkit::Component_Kind::Image, front_bounds, true, {}, 0},
    {"Memo", toolkit::Component_Kind::Memo, memo_bounds, true, {}, 0},
    {"Timer", toolkit::Component_Kind::Timer, {}, false, {}, 20},
}};

inline constexpr char caption[] = "Żółw \xE2\x80\x94 test";  // UTF-8, as designs are written
inline constexpr char title[] = "Quorvane v. 3";

class Shown_Form : public toolkit_test::Form_Holder {
public:
    Shown_Form();
    ~Shown_Form();

    HWND Window() const;
    HWND Application_Window() const;
};

// Dispatches this thread's messages until done() holds, for at most a few seconds; the limit
// only keeps a broken backend from hanging the suite. Returns done().
bool Pump_Until(const std::function<bool()>& done);
// Dispatches what is in this thread's queue now.
void Dispatch_Pending();

// A mouse message at client coordinates, negative ones included, as the system packs them.
void Send_Mouse(HWND window, UINT message, int x, int y);

// A solid picture of the size, its top row in one colour and the rest in another.
toolkit::Picture Two_Colour_Picture(int width, int height, COLORREF top_row, COLORREF rest);

}  // namespace win32_test
