// Win32 backend: Create_Application_Native (backend.h) and Application_Window (win32_backend.h):
// the application's window, which has the taskbar button, the message loop, minimising and the
// error box.
#include "backend.h"
#include "error.h"
#include "win32_backend.h"
#include "win32_window_class.h"

namespace toolkit {
namespace {

constexpr wchar_t class_name[] = L"Quorvane.Application";
constexpr std::string_view icon_name = "MAINICON";
// A caption, a window menu and a minimise box are what the taskbar asks of a window before it
// offers a button that restores, minimises and closes it.
constexpr DWORD window_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

bool Is_Press(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

class Win32_Application final : public Application::Native {
public:
    Win32_Application() {
        win32::Register_Owned_Window_Class<Win32_Application>(class_name, 0);
        // Before the window: once it exists, nothing may fail before this object owns it.
        win32::Check_Icon(icon_name);
        // Of one pixel, all client area, and no part of it shown: an empty window would be one
        // that Wine never lets the window manager activate, and that activation is how a click
        // on the button of the shown menu is heard.
        CreateWindowExW(0, class_name, L"", window_style, GetSystemMetrics(SM_CXSCREEN) / 2,
                        GetSystemMetrics(SM_CYSCREEN) / 2, 1, 1, nullptr, nullptr,
                        GetModuleHandleW(nullptr), this);
        if (window_ == nullptr) {
            throw Error("Cannot create the application window");
        }
        SetWindowRgn(window_, CreateRectRgn(0, 0, 0, 0), FALSE);
        PostMessageW(window_, win32::set_icons_later, 0, 0);
    }
    ~Win32_Application() override {
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
    }
    Win32_Application(const Win32_Application&) = delete;
    Win32_Application& operator=(const Win32_Application&) = delete;

    // The taskbar names the button after the caption of the window that has it.
    void Set_Title(std::string_view title) override {
        SetWindowTextW(window_, win32::Widen(title).c_str());
    }

    void Run(Form& main_form) override {
        win32::Form_Window& window = win32::Window_Of(main_form);
        window.Quit_When_Destroyed();
        main_window_ = window.Handle();
        ShowWindow(window_, SW_SHOWNA);
        ShowWindow(main_window_, SW_SHOWNORMAL);
        UpdateWindow(main_window_);
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            used_since_shown_ = used_since_shown_ || Is_Press(message.message);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        main_window_ = nullptr;
        form_hidden_ = false;
        // The button goes with the main form, not later with the application object.
        ShowWindow(window_, SW_HIDE);
    }

    // The form hides, since an owned window has no button to go down to, and the application's
    // window takes the whole application to the taskbar. A box of the form's goes with it: left
    // on the screen, or minimised by a window manager along with the form, it would be out of
    // reach while the form waits on it.
    void Minimise() override {
        if (main_window_ == nullptr || IsIconic(window_)) {
            return;
        }
        ShowOwnedPopups(main_window_, FALSE);
        ShowWindow(main_window_, SW_HIDE);
        form_hidden_ = true;
        Set_Show_State(SW_MINIMIZE);
    }

    void Show_Error_Box(std::string_view text, std::string_view caption) override {
        // The box needs the mouse, even when an event left it captured.
        ReleaseCapture();
        const HWND owner =
            main_window_ != nullptr && IsWindowVisible(main_window_) && !IsIconic(main_window_)
                ? main_window_
                : window_;
        // A box before the form is shown, such as the show handler's, has the application's
        // button for the taskbar: an owned box has none of its own, and covered by another window
        // it could not be found again. The window goes again with the box, so that it is shown
        // afresh just before the form, as at any start: a window manager that gives the new
        // window the focus thereby gives it to the form.
        const bool button_for_box = owner == window_ && !IsWindowVisible(window_);
        if (button_for_box) {
            ShowWindow(window_, SW_SHOWNA);
        }
        MessageBoxW(owner, win32::Widen(text).c_str(), win32::Widen(caption).c_str(),
                    MB_OK | MB_ICONSTOP | MB_APPLMODAL);
        // Some window managers (openbox) hand the focus back to this window as the box goes,
        // which is no click on the taskbar's button: the menu is in use again once pressed on.
        used_since_shown_ = false;
        if (button_for_box) {
            ShowWindow(window_, SW_HIDE);
        }
    }

    HWND Handle() const { return window_; }

private:
    // Through the window placement rather than ShowWindow: ShowWindow's minimise and restore are
    // the ones the system animates, and switching the animation off around them would change a
    // setting of the user's that every program shares.
    void Set_Show_State(UINT show_command) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(window_, &placement);
        placement.showCmd = show_command;
        SetWindowPlacement(window_, &placement);
    }

    // The form, or a box it waits on, is shown and has the keyboard.
    bool In_Use() const {
        if (main_window_ == nullptr || !IsWindowVisible(main_window_)) {
            return false;
        }
        for (HWND window = GetForegroundWindow(); window != nullptr && window != window_;
             window = GetWindow(window, GW_OWNER)) {
            if (window == main_window_) {
                return true;
            }
        }
        return false;
    }

    friend LRESULT CALLBACK win32::Owned_Window_Procedure<Win32_Application>(HWND, UINT, WPARAM,
                                                                             LPARAM);
    void Attach(HWND window) { window_ = window; }
    void Detach() { window_ = nullptr; }
    std::string_view Icon_Name() const { return icon_name; }

    LRESULT Handle_Message(UINT message, WPARAM wparam, LPARAM lparam) {
        switch (message) {
            case WM_SYSCOMMAND:
                switch (wparam & 0xFFF0) {
                    case SC_MINIMIZE:
                        Minimise();
                        return 0;
                    case SC_RESTORE:
                        if (IsIconic(window_)) {
                            Set_Show_State(SW_RESTORE);
                        }
                        return 0;
                    default:
                        break;
                }
                break;
            case WM_SIZE:
                // However the window came back, the form comes back with it, as it was, and a
                // box it waits on comes back over it with the focus.
                if (wparam == SIZE_RESTORED && form_hidden_) {
                    form_hidden_ = false;
                    used_since_shown_ = false;
                    // Shown inactive first, so that the form is not its own last active popup.
                    ShowWindow(main_window_, SW_SHOWNA);
                    ShowOwnedPopups(main_window_, TRUE);
                    SetActiveWindow(GetLastActivePopup(main_window_));
                }
                break;
            case WM_ACTIVATEAPP:
                // Come back, by whatever way, the menu is not yet in use.
                if (wparam) {
                    used_since_shown_ = false;
                }
                break;
            case WM_NCCALCSIZE:
                // A window with a frame to draw is one Wine has the window manager frame.
                return 0;
            case WM_MOUSEACTIVATE:
                // Wine asks this, as for a click on the window's menu, when the window manager
                // hands the window the focus: when the taskbar's button is clicked, but also as
                // it maps the window or brings it back, once or more, or as a box goes, which
                // the form takes on from it. A click on the button of the menu in use takes it
                // to the taskbar, as for any application; in use, that is, pressed on since it
                // was shown or last became the active application. A close asked by the taskbar
                // comes as a click on the close box.
                if (LOWORD(lparam) != HTMENU) {
                    break;
                }
                if (used_since_shown_ && In_Use()) {
                    Minimise();
                    return MA_NOACTIVATEANDEAT;
                }
                return MA_NOACTIVATE;
            case WM_SETFOCUS:
                // The focus is of no use on a window that cannot be seen: it goes on to the form,
                // or to the box the form waits on.
                if (main_window_ != nullptr && IsWindowVisible(main_window_)) {
                    SetActiveWindow(GetLastActivePopup(main_window_));
                }
                return 0;
            case WM_CLOSE:
                // Closing the button closes the application, which the main form ends.
                if (main_window_ != nullptr) {
                    PostMessageW(main_window_, WM_CLOSE, 0, 0);
                }
                return 0;
            default:
                break;
        }
        return DefWindowProcW(window_, message, wparam, lparam);
    }

    HWND window_ = nullptr;
    HWND main_window_ = nullptr;
    // Hidden by Minimise, and so to be shown again when the application is restored.
    bool form_hidden_ = false;
    // A key or a mouse button was pressed in the menu since it was brought back or last became
    // the active application.
    bool used_since_shown_ = false;
};

}  // namespace

namespace win32 {
HWND Application_Window(const Application& application) {
    return dynamic_cast<const Win32_Application&>(application.Native_Application()).Handle();
}
}  // namespace win32

std::unique_ptr<Application::Native> Create_Application_Native(Application&, int&, char**) {
    return std::make_unique<Win32_Application>();
}

}  // namespace toolkit
