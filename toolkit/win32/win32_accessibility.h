// Win32 backend: what screen readers see of a form, through Active Accessibility. The form's
// client area is one accessible object whose children are its image controls, as simple elements
// numbered from 1 in creation order, followed by its child windows, the memos, which the system's
// own objects for edit controls describe.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include "form.h"

namespace toolkit::win32 {

// mingw-w64's import library hands IID_IAccessible over as data imported from oleacc.dll, which
// links to the wrong bytes; the header's own constant for the interface is used instead.
inline const IID& accessible_interface = __uuidof(IAccessible);

// Posted to the form's window with the image's index, so that a reader's press runs from the
// message loop after the reader's call has returned: the press may wait in an error box.
constexpr UINT press_message = WM_APP + 1;

// Whether COM serves this, a window's, thread, which marshalling an object to a reader needs.
bool Com_Ready();

class Form_Accessible;

// The accessible object of one form window; it lives while readers hold it, and answers nothing
// once its form is gone.
class Form_Accessibility {
public:
    Form_Accessibility(HWND window, Form& form) : window_(window), form_(form) {}
    ~Form_Accessibility();
    Form_Accessibility(const Form_Accessibility&) = delete;
    Form_Accessibility& operator=(const Form_Accessibility&) = delete;

    // The answer to WM_GETOBJECT.
    LRESULT Get_Object(WPARAM wparam, LPARAM lparam);
    // Tells readers that the image control was shown or hidden.
    void Announce_Visibility(const Image& image) const;
    // Tells readers that the image control has the focus, the window having the keyboard.
    void Announce_Focus(const Image& image) const;
    void Announce_Description(const Image& image) const;

private:
    HWND window_;
    Form& form_;
    Form_Accessible* object_ = nullptr;
};

}  // namespace toolkit::win32
