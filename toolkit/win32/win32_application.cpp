// Win32 backend: Create_Application_Native (backend.h): the message loop, minimising and the
// error box.
#include "backend.h"
#include "win32_backend.h"

namespace toolkit {
namespace {

class Win32_Application final : public Application::Native {
public:
    // Windows names a taskbar button after its window's caption, and the error box gets the title
    // as its caption from the core: there is no application-wide title to hand to the system.
    void Set_Title(std::string_view) override {}

    void Run(Form& main_form) override {
        win32::Form_Window& window = win32::Window_Of(main_form);
        window.Quit_When_Destroyed();
        main_window_ = window.Handle();
        ShowWindow(main_window_, SW_SHOWNORMAL);
        UpdateWindow(main_window_);
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        main_window_ = nullptr;
    }

    // Through the window placement rather than ShowWindow: ShowWindow's minimise is the one the
    // system animates, and switching the animation off around it would change a setting of the
    // user's that every program shares.
    void Minimise() override {
        if (main_window_ == nullptr || IsIconic(main_window_)) {
            return;
        }
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(main_window_, &placement);
        placement.showCmd = SW_MINIMIZE;
        SetWindowPlacement(main_window_, &placement);
    }

    void Show_Error_Box(std::string_view text, std::string_view caption) override {
        // The box needs the mouse, even when an event left it captured.
        ReleaseCapture();
        const HWND owner =
            main_window_ != nullptr && IsWindowVisible(main_window_) && !IsIconic(main_window_)
                ? main_window_
                : nullptr;
        MessageBoxW(owner, win32::Widen(text).c_str(), win32::Widen(caption).c_str(),
                    MB_OK | MB_ICONSTOP | MB_APPLMODAL);
    }

private:
    HWND main_window_ = nullptr;
};

}  // namespace

std::unique_ptr<Application::Native> Create_Application_Native(Application&, int&, char**) {
    return std::make_unique<Win32_Application>();
}

}  // namespace toolkit
