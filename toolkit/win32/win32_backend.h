// Win32 backend (Windows; system DLLs only).
// Implemented features:
//  [X] Forms, image controls drawn by the core's paint rule, memos, timers, the error box
//  [X] Per-monitor scale (v2): the menu scales itself and lays out again on another screen
//      (win32_dpi.cpp, dpi_aware.manifest)
//  [X] Screen readers: Active Accessibility (win32_accessibility.cpp,
//      win32_memo_accessibility.cpp)
//  [X] The taskbar entry: the button of the application's own window (win32_application.cpp)
//  [ ] The wine watch: the program starts natively
//  [ ] The fonts a disk carries: the system's fonts only
//  [X] Libraries loaded on first use: shell32, oleacc, ole32, oleaut32 (win32_late_imports.cpp)
//
// What its parts share: text conversion and what they need of a form's window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "application.h"
#include "form.h"
#include "timer.h"
#include "win32_dpi.h"

namespace toolkit::win32 {

// Every text reaching the wide API is converted here; invalid UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

// Raises Error naming the icon when the executable's resources hold no icon of that name.
void Check_Icon(std::string_view name);
// Gives the window the executable's icon of that name, large and small at the system's sizes,
// shared with the system; none that cannot be loaded.
void Set_Icons(HWND window, std::string_view name);

// The application's own window, never seen: it carries the title and the taskbar button, and
// owns every form, so that no form has a button of its own.
HWND Application_Window(const Application& application);

// What takes the WM_TIMER messages of one message timer id of a form's window.
class Timer_Ticks {
public:
    virtual void Tick() = 0;

protected:
    ~Timer_Ticks() = default;
};

// The native window of a form, as the backend's memos, timers and shell see it.
class Form_Window {
public:
    // The window, made when first asked for; null once it is gone.
    virtual HWND Handle() = 0;
    // A message timer id of this window, new at every call, whose WM_TIMER messages go to the
    // ticks until the id is given back; one still queued when it is given back goes nowhere.
    virtual UINT_PTR Take_Timer_Id(Timer_Ticks& ticks) = 0;
    virtual void Give_Back_Timer_Id(UINT_PTR id) = 0;
    // The DPI the window is laid out at now.
    virtual Dpi Window_Dpi() const = 0;
    // Destroying this window ends the application's message loop.
    virtual void Quit_When_Destroyed() = 0;

protected:
    ~Form_Window() = default;
};

Form_Window& Window_Of(const Form& form);

// Hands a WM_KEYDOWN or WM_KEYUP of the key to the form; a key held down gives it no more than
// Tab's repeated presses.
void Deliver_Key(Form& form, UINT message, LPARAM lparam, Key key);

}  // namespace toolkit::win32
