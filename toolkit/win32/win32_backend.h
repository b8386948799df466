// Win32 backend: what its parts share: text conversion and what they need of a form's window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "application.h"
#include "form.h"
#include "timer.h"

namespace toolkit::win32 {

// Every text reaching the wide API is converted here; invalid UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

// An icon of the executable's resources at the system's size for the metric, shared with the
// system; raises Error naming the icon when there is none.
HICON Load_Icon(std::string_view name, int size_metric);

// The application's own window, never seen: it carries the title and the taskbar button, and
// owns every form, so that no form has a button of its own. Null once the application is gone.
HWND Application_Window(const Application& application);

// The native window of a form, as the backend's memos, timers and shell see it.
class Form_Window {
public:
    virtual HWND Handle() const = 0;
    // Starts a message timer whose ticks go to the timer's On_Tick until it is stopped; each
    // start has an id of its own. 0 when the system has no timer left.
    virtual UINT_PTR Start_Timer(Timer& timer, UINT interval_ms) = 0;
    virtual void Stop_Timer(UINT_PTR id) = 0;
    // Destroying this window ends the application's message loop.
    virtual void Quit_When_Destroyed() = 0;

protected:
    ~Form_Window() = default;
};

Form_Window& Window_Of(const Form& form);

}  // namespace toolkit::win32
