// Win32 backend: Paint_Window, the part of Create_Form_Native (backend.h) that paints a form.
#pragma once

#include <windows.h>

#include "form.h"
#include "win32_dpi.h"

namespace toolkit::win32 {

// Handles WM_PAINT of the form's window, laid out at the DPI.
void Paint_Window(HWND window, const Form& form, Dpi dpi);

}  // namespace toolkit::win32
