// Win32 backend: a form's WM_PAINT, by the toolkit's paint rule, through a buffer.
#pragma once

#include <windows.h>

#include "form.h"

namespace toolkit::win32 {

// Handles WM_PAINT of the form's window.
void Paint_Window(HWND window, const Form& form);

}  // namespace toolkit::win32
