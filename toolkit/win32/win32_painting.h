// Painting a form's window: white, then its visible images in creation order, through a buffer.
#pragma once

#include <windows.h>

#include "form.h"

namespace toolkit::win32 {

// Handles WM_PAINT of the form's window.
void Paint_Form(HWND window, const Form& form);

}  // namespace toolkit::win32
