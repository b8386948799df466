// Win32 backend: window classes whose every window belongs to one object of the backend, for
// Create_Application_Native and Create_Form_Native (backend.h).
#pragma once

#include <windows.h>

#include <string>

#include "error.h"
#include "win32_backend.h"

namespace toolkit::win32 {

// Posted to such a window, it gives the window its owner's icons (Icon_Name) once the messages
// before it have been handled: the system redraws a window's frame for a new icon, so the icons
// come after the window's first frame, and decoding them would hold that frame back as well.
// WM_APP + 1 is a screen reader's press (win32_accessibility.h).
inline constexpr UINT set_icons_later = WM_APP + 2;

// The window procedure of such a class. The object comes in CreateWindowExW's last parameter;
// it learns its window through Attach at WM_NCCREATE, gets every message from then on through
// Handle_Message, and forgets the window through Detach at WM_NCDESTROY, its last.
template <typename Owner>
LRESULT CALLBACK Owned_Window_Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        owner->Attach(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (message == set_icons_later) {
        Set_Icons(window, owner->Icon_Name());
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        owner->Detach();
        return 0;
    }
    return owner->Handle_Message(message, wparam, lparam);
}

// Registers the class of Owner's windows once per process; raises Error when the system refuses.
template <typename Owner>
void Register_Owned_Window_Class(const wchar_t* class_name, UINT style) {
    static const bool registered = [&] {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof(window_class);
        window_class.style = style;
        window_class.lpfnWndProc = &Owned_Window_Procedure<Owner>;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        window_class.lpszClassName = class_name;
        return RegisterClassExW(&window_class) != 0;
    }();
    if (!registered) {
        const std::wstring name(class_name);
        throw Error("Cannot register the window class " + std::string(name.begin(), name.end()));
    }
}

}  // namespace toolkit::win32
