// Win32 backend: Paint_Window, the part of Create_Form_Native (backend.h) that paints a form.
#pragma once

#include <windows.h>

#include "form.h"

namespace toolkit::win32 {

// Handles WM_PAINT of the form's window.
void Paint_Window(HWND window, const Form& form);

}  // namespace toolkit::win32
