// Win32 backend: Create_Form_Native (backend.h), Window_Of and Deliver_Key (win32_backend.h): a
// form is one top-level window of its own class, owned by the application's window, that paints
// the images, routes the mouse and the keys, hands its timers' ticks on and answers screen
// readers.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "application.h"
#include "backend.h"
#include "error.h"
#include "memo.h"
#include "win32_accessibility.h"
#include "win32_backend.h"
#include "win32_painting.h"
#include "win32_window_class.h"

namespace toolkit {
namespace {

constexpr wchar_t class_name[] = L"Quorvane.Form";
// Posted after the first WM_PAINT, it comes once that frame is on the screen. WM_APP + 1 to + 3
// are taken (win32_accessibility.h, win32_window_class.h, win32_dpi.h).
constexpr UINT first_frame_message = WM_APP + 4;
// Posted when the focus moved to an image: the system tells readers that the window took the
// keyboard only after the window's own WM_SETFOCUS, and the image's word must come after that.
constexpr UINT announce_focus_message = WM_APP + 5;
// A fixed single frame with a caption, a window menu and a minimise box: no sizing, no maximise;
// painting leaves the memo's window alone.
constexpr DWORD form_style =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

struct Mouse_Event {
    Mouse_Button button;
    bool press;
    bool double_click;
};

std::optional<Mouse_Event> Mouse_Event_Of(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
            return Mouse_Event{Mouse_Button::Left, true, false};
        case WM_LBUTTONDBLCLK:
            return Mouse_Event{Mouse_Button::Left, true, true};
        case WM_LBUTTONUP:
            return Mouse_Event{Mouse_Button::Left, false, false};
        case WM_RBUTTONDOWN:
            return Mouse_Event{Mouse_Button::Right, true, false};
        case WM_RBUTTONDBLCLK:
            return Mouse_Event{Mouse_Button::Right, true, true};
        case WM_RBUTTONUP:
            return Mouse_Event{Mouse_Button::Right, false, false};
        case WM_MBUTTONDOWN:
            return Mouse_Event{Mouse_Button::Middle, true, false};
        case WM_MBUTTONDBLCLK:
            return Mouse_Event{Mouse_Button::Middle, true, true};
        case WM_MBUTTONUP:
            return Mouse_Event{Mouse_Button::Middle, false, false};
        default:
            return std::nullopt;
    }
}

std::optional<Key> Key_Of(WPARAM virtual_key) {
    switch (virtual_key) {
        case VK_TAB:
            return Key::Tab;
        case VK_SPACE:
            return Key::Space;
        case VK_RETURN:
            return Key::Enter;
        case VK_ESCAPE:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

// Client coordinates are signed 16-bit halves: a captured pointer left or above is negative.
POINT Device_Point_Of(LPARAM lparam) {
    const auto bits = static_cast<std::uint32_t>(lparam);
    return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
}

class Win32_Form final : public Form::Native, public win32::Form_Window {
public:
    Win32_Form(Form& form, const Form_Description& description)
        : form_(form),
          caption_(description.caption),
          icon_(description.icon),
          client_width_(description.client_width),
          dpi_(win32::System_Dpi()),
          corner_(description.position),
          height_(description.client_height + Frame_Height_At_Designed_Dpi()) {
        win32::Register_Owned_Window_Class<Win32_Form>(class_name, CS_DBLCLKS);
        if (!icon_.empty()) {
            win32::Check_Icon(icon_);
        }
    }
    ~Win32_Form() override {
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
    }
    Win32_Form(const Win32_Form&) = delete;
    Win32_Form& operator=(const Win32_Form&) = delete;

    // The outer height in the window's own pixels is its client height in them plus the frame
    // and caption the system draws at 96 DPI: at every DPI the client area is the one laid out,
    // scaled, whatever the frame at that DPI adds. A form hidden while its application is
    // minimised keeps its rectangle. One minimised itself, by whatever else minimises windows,
    // keeps the height it will be restored to in its placement; the rectangle it has meanwhile is
    // the taskbar's business.
    int Outer_Height() const override {
        if (!made_) {
            return height_;
        }
        RECT outer{};
        if (IsIconic(window_)) {
            outer = Placement().rcNormalPosition;
        } else {
            GetWindowRect(window_, &outer);
        }
        const int client = std::max(0, static_cast<int>(outer.bottom - outer.top - Frame().cy));
        return dpi_.Length_To_Own(client) + Frame_Height_At_Designed_Dpi();
    }

    void Set_Outer_Height(int height) override {
        if (!made_) {
            height_ = height;
            return;
        }
        const int outer = dpi_.To_Device(std::max(0, height - Frame_Height_At_Designed_Dpi())) +
                          static_cast<int>(Frame().cy);
        if (IsIconic(window_)) {
            WINDOWPLACEMENT placement = Placement();
            placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + outer;
            placement.showCmd = SW_SHOWMINNOACTIVE;
            SetWindowPlacement(window_, &placement);
            return;
        }
        RECT now{};
        GetWindowRect(window_, &now);
        SetWindowPos(window_, nullptr, 0, 0, now.right - now.left, outer,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The application goes to the taskbar as a whole, and the form then hides rather than turning
    // iconic itself.
    bool Minimised() const override {
        return IsIconic(window_) || IsIconic(GetWindow(window_, GW_OWNER));
    }

    // A picture resampled for the DPI may reach a device pixel beyond the rectangle's edges. A
    // window not made yet has nothing drawn to redo, and no reader has found it.
    void Invalidate(const Rect& area) override {
        if (!made_) {
            return;
        }
        RECT r = dpi_.To_Device(area);
        if (dpi_.Dots() != win32::Dpi::designed) {
            InflateRect(&r, 1, 1);
        }
        InvalidateRect(window_, &r, FALSE);
    }
    void Visibility_Changed(const Image& image) override {
        if (accessibility_ != nullptr) {
            accessibility_->Announce_Visibility(image);
        }
    }
    void Description_Changed(const Image& image) override {
        if (accessibility_ != nullptr) {
            accessibility_->Announce_Description(image);
        }
    }
    // Taking the keyboard would activate a window that is not the active one.
    void Focus_Image(const Image&) override {
        if (!made_) {
            return;
        }
        if (GetActiveWindow() == window_ && GetFocus() != window_) {
            SetFocus(window_);
        }
        if (GetFocus() == window_) {
            Announce_Focus_Later();
        }
    }

    // The screen in the window's own pixels, as the window's DPI measures it.
    Rect Outer_Bounds() const override {
        const RECT outer = Device_Rectangle();
        return {dpi_.Length_To_Own(outer.left), dpi_.Length_To_Own(outer.top),
                dpi_.Length_To_Own(outer.right - outer.left), Outer_Height()};
    }
    Rect Work_Area() const override {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        const RECT outer = Device_Rectangle();
        GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &info);
        const RECT& area = info.rcWork;
        return {dpi_.Length_To_Own(area.left), dpi_.Length_To_Own(area.top),
                dpi_.Length_To_Own(area.right - area.left),
                dpi_.Length_To_Own(area.bottom - area.top)};
    }
    void Move_To(Point outer_top_left) override {
        if (!made_) {
            corner_ = outer_top_left;
            return;
        }
        moving_ = true;
        SetWindowPos(window_, nullptr, dpi_.To_Device(outer_top_left.x),
                     dpi_.To_Device(outer_top_left.y), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        moving_ = false;
    }

    HWND Handle() override {
        if (!made_) {
            Make();
        }
        return window_;
    }

    UINT_PTR Take_Timer_Id(win32::Timer_Ticks& ticks) override {
        const UINT_PTR id = ++last_timer_id_;
        timers_[id] = &ticks;
        return id;
    }
    void Give_Back_Timer_Id(UINT_PTR id) override { timers_.erase(id); }
    win32::Dpi Window_Dpi() const override { return dpi_; }

    void Quit_When_Destroyed() override { quit_when_destroyed_ = true; }

private:
    // The window is made when first asked for, mostly to be shown, at the place and height given
    // by then: the form gets its first height before it is shown, and under Wine resizing a
    // hidden window costs some milliseconds, nearly as much as making one.
    void Make() {
        const SIZE outer = Outer_Size(std::max(0, height_ - Frame_Height_At_Designed_Dpi()));
        const std::wstring caption = win32::Widen(caption_);
        CreateWindowExW(0, class_name, caption.c_str(), form_style, dpi_.To_Device(corner_.x),
                        dpi_.To_Device(corner_.y), outer.cx, outer.cy,
                        win32::Application_Window(form_.Owner()), nullptr,
                        GetModuleHandleW(nullptr), this);
        if (window_ == nullptr) {
            throw Error("Cannot create the window " + caption_);
        }
        made_ = true;
        // The screen the window came on may have a DPI other than the system's.
        if (const win32::Dpi own = win32::Dpi_Of(window_); !(own == dpi_)) {
            dpi_ = own;
            Lay_Out(height_, {own.To_Device(corner_.x), own.To_Device(corner_.y)});
        }
        accessibility_ = std::make_unique<win32::Form_Accessibility>(window_, form_);
        if (!icon_.empty()) {
            PostMessageW(window_, win32::set_icons_later, 0, 0);
        }
    }

    // The outer rectangle in device pixels; before the window is made, the one it will have.
    RECT Device_Rectangle() const {
        RECT outer{};
        if (made_) {
            GetWindowRect(window_, &outer);
            return outer;
        }
        const SIZE size = Outer_Size(std::max(0, height_ - Frame_Height_At_Designed_Dpi()));
        outer.left = dpi_.To_Device(corner_.x);
        outer.top = dpi_.To_Device(corner_.y);
        return {outer.left, outer.top, outer.left + size.cx, outer.top + size.cy};
    }

    // The outer size at the window's DPI for a client area of the window's own pixels.
    SIZE Outer_Size(int client_height) const {
        const RECT client{0, 0, dpi_.To_Device(client_width_), dpi_.To_Device(client_height)};
        const RECT outer = win32::Outer_Rectangle(client, form_style, dpi_);
        return {outer.right - outer.left, outer.bottom - outer.top};
    }
    // What the frame and caption add to the client area as the system draws them now; while the
    // window is minimised, what they would add at its DPI.
    SIZE Frame() const {
        if (IsIconic(window_)) {
            const RECT outer = win32::Outer_Rectangle({0, 0, 0, 0}, form_style, dpi_);
            return {outer.right - outer.left, outer.bottom - outer.top};
        }
        RECT outer{};
        RECT client{};
        GetWindowRect(window_, &outer);
        GetClientRect(window_, &client);
        return {outer.right - outer.left - client.right, outer.bottom - outer.top - client.bottom};
    }
    static int Frame_Height_At_Designed_Dpi() {
        const RECT outer = win32::Outer_Rectangle({0, 0, 0, 0}, form_style, win32::Dpi());
        return outer.bottom - outer.top;
    }

    // Lays the window out at its DPI, at the outer height of its own pixels, with its corner at
    // the device point (a minimised one where it will be restored, at the corner it had); its
    // memos follow, and everything is drawn again at the new scale.
    void Lay_Out(int height, POINT corner) {
        const SIZE frame = Frame();
        const int width = dpi_.To_Device(client_width_) + static_cast<int>(frame.cx);
        const int outer = dpi_.To_Device(std::max(0, height - Frame_Height_At_Designed_Dpi())) +
                          static_cast<int>(frame.cy);
        if (IsIconic(window_)) {
            WINDOWPLACEMENT placement = Placement();
            RECT& restored = placement.rcNormalPosition;
            restored.right = restored.left + width;
            restored.bottom = restored.top + outer;
            placement.showCmd = SW_SHOWMINNOACTIVE;
            SetWindowPlacement(window_, &placement);
        } else {
            moving_ = true;
            SetWindowPos(window_, nullptr, corner.x, corner.y, width, outer,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            moving_ = false;
        }
        EnumChildWindows(
            window_,
            [](HWND child, LPARAM) {
                SendMessageW(child, win32::dpi_changed_message, 0, 0);
                return TRUE;
            },
            0);
        InvalidateRect(window_, nullptr, FALSE);
    }

    WINDOWPLACEMENT Placement() const {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(window_, &placement);
        return placement;
    }

    friend LRESULT CALLBACK win32::Owned_Window_Procedure<Win32_Form>(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND window) { window_ = window; }
    void Detach() { window_ = nullptr; }
    const std::string& Icon_Name() const { return icon_; }

    LRESULT Handle_Message(UINT message, WPARAM wparam, LPARAM lparam) {
        if (const auto mouse = Mouse_Event_Of(message)) {
            Route(*mouse, dpi_.To_Own(Device_Point_Of(lparam)));
            return 0;
        }
        switch (message) {
            case WM_PAINT:
                win32::Paint_Window(window_, form_, dpi_);
                if (!first_frame_shown_) {
                    first_frame_shown_ = true;
                    PostMessageW(window_, first_frame_message, 0, 0);
                }
                return 0;
            case first_frame_message:
                form_.First_Frame_Shown();
                return 0;
            case WM_DPICHANGED: {
                // Moved to a screen of another scale: the height the animation has reached, in
                // the window's own pixels, is kept, at the place the system suggests.
                const int height = Outer_Height();
                dpi_ = win32::Dpi(LOWORD(wparam));
                const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
                Lay_Out(height, {suggested.left, suggested.top});
                return 0;
            }
            case WM_ERASEBKGND:
                return 1;            // the painting covers every pixel itself
            case WM_CTLCOLORSTATIC:  // what a read-only edit asks for
            case WM_CTLCOLOREDIT: {
                const auto dc = reinterpret_cast<HDC>(wparam);
                SetTextColor(dc, RGB(0, 0, 0));
                SetBkColor(dc, RGB(255, 255, 255));
                return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
            }
            case WM_TIMER:
                if (const auto found = timers_.find(wparam); found != timers_.end()) {
                    found->second->Tick();
                }
                return 0;
            case WM_SYSCOMMAND:
                // With no taskbar button of its own, the form can only go down with the
                // application, which keeps the button.
                if ((wparam & 0xFFF0) == SC_MINIMIZE) {
                    form_.Owner().Minimise();
                    return 0;
                }
                break;
            case WM_KEYDOWN:
            case WM_KEYUP:
                if (const auto key = Key_Of(wparam)) {
                    win32::Deliver_Key(form_, message, lparam, *key);
                    return 0;
                }
                break;
            case WM_SETFOCUS:
                // Activated again, the window hands the keyboard on to a focused memo, or tells
                // readers of its focused image.
                if (const auto focused = form_.Focused()) {
                    if (Memo* const* memo = std::get_if<Memo*>(&*focused)) {
                        // A memo being hidden gave the keyboard back; the focus leaves it next.
                        if ((*memo)->Visible()) {
                            (*memo)->Take_Focus(form_.Shows_Focus_Mark());
                        }
                    } else {
                        Announce_Focus_Later();
                    }
                }
                return 0;
            case announce_focus_message:
                announce_posted_ = false;
                if (const Image* image = form_.Focused_Image(); image && GetFocus() == window_) {
                    accessibility_->Announce_Focus(*image);
                }
                return 0;
            case WM_KILLFOCUS:
                form_.Keyboard_Lost();
                return 0;
            case WM_CANCELMODE:
                Lose_Mouse();
                break;
            case WM_CAPTURECHANGED:
                if (reinterpret_cast<HWND>(lparam) != window_) {
                    form_.Cancel_Hold();  // another window took the capture
                }
                return 0;
            case WM_GETOBJECT:
                if (accessibility_ != nullptr) {
                    return accessibility_->Get_Object(wparam, lparam);
                }
                break;
            case win32::press_message:
                if (wparam < form_.Images().size()) {
                    form_.Press(*form_.Images()[wparam]);
                }
                return 0;
            case WM_SIZE:
                if (wparam == SIZE_MINIMIZED) {
                    Lose_Mouse();
                }
                break;
            case WM_ENTERSIZEMOVE:
                placed_ = true;  // by the user, from now on
                break;
            case WM_WINDOWPOSCHANGED: {
                const WINDOWPOS& position = *reinterpret_cast<const WINDOWPOS*>(lparam);
                if ((position.flags & SWP_HIDEWINDOW) != 0) {
                    Lose_Mouse();
                }
                // A window manager may place the shown window itself, as X's do under wine,
                // with its left edge on the screen, a window wider than the screen then having
                // its close box off it: the first move that neither the menu nor the user made
                // is fitted again, once, as on Linux.
                if (!placed_ && !moving_ && (position.flags & SWP_NOMOVE) == 0 &&
                    IsWindowVisible(window_)) {
                    placed_ = true;
                    form_.Keep_On_Screen();
                }
                break;
            }
            case WM_DESTROY:
                if (quit_when_destroyed_) {
                    PostQuitMessage(0);
                }
                return 0;
            default:
                break;
        }
        return DefWindowProcW(window_, message, wparam, lparam);
    }

    void Announce_Focus_Later() {
        if (!announce_posted_) {
            announce_posted_ = PostMessageW(window_, announce_focus_message, 0, 0) != FALSE;
        }
    }

    void Route(const Mouse_Event& mouse, Point at) {
        if (mouse.press) {
            form_.Mouse_Press(mouse.button, at, mouse.double_click);
        } else {
            form_.Mouse_Release(mouse.button, at);
        }
        // The held control keeps the mouse wherever the pointer goes, until the hold ends.
        if (form_.Holding()) {
            if (GetCapture() != window_) {
                SetCapture(window_);
            }
        } else if (GetCapture() == window_) {
            ReleaseCapture();
        }
    }

    // The window was hidden or minimised, or the system cancelled the mouse mode: no release
    // made from now on reaches it, so no press may stay down. Losing the activation is no such
    // sign here: the capture, and the window under the pointer, still get the release, and wine
    // takes the activation away in the middle of ordinary clicks. This can come inside a
    // press's handler, which minimises the menu; the router then ends the press after it.
    void Lose_Mouse() {
        form_.Lose_Mouse();
        if (!form_.Holding() && GetCapture() == window_) {
            ReleaseCapture();
        }
    }

    Form& form_;
    const std::string caption_;
    const std::string icon_;
    int client_width_;
    win32::Dpi dpi_;
    // Until the window is made, its place and outer height in the window's own pixels.
    Point corner_;
    int height_;
    bool made_ = false;  // never again once the window is gone
    bool first_frame_shown_ = false;
    // Whether the window was placed once it was shown, and whether the menu is moving it.
    bool placed_ = false;
    bool moving_ = false;
    HWND window_ = nullptr;
    std::map<UINT_PTR, win32::Timer_Ticks*> timers_;
    UINT_PTR last_timer_id_ = 0;
    bool quit_when_destroyed_ = false;
    std::unique_ptr<win32::Form_Accessibility> accessibility_;
    bool announce_posted_ = false;
};

}  // namespace

namespace win32 {
void Deliver_Key(Form& form, UINT message, LPARAM lparam, Key key) {
    const bool repeated = (lparam & (LPARAM{1} << 30)) != 0;
    if (message == WM_KEYUP) {
        form.Key_Release(key);
    } else if (!repeated || key == Key::Tab) {
        form.Key_Press(key, GetKeyState(VK_SHIFT) < 0);
    }
}
Form_Window& Window_Of(const Form& form) { return dynamic_cast<Win32_Form&>(form.Native_Window()); }
}  // namespace win32

std::unique_ptr<Form::Native> Create_Form_Native(Form& form, const Form_Description& description) {
    return std::make_unique<Win32_Form>(form, description);
}

}  // namespace toolkit
