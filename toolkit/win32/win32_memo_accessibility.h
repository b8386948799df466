// Win32 backend: the Active Accessibility object of a memo's edit control: the system's own, but
// for a value no longer than Memo::Longest_Accessible_Text characters.
#pragma once

#include <windows.h>

namespace toolkit::win32 {

class Memo_Accessible;

// The system's object gives a text's whole length as the value, which for a long description is
// hundreds of megabytes to copy and marshal to the reader on every change.
class Memo_Accessibility {
public:
    explicit Memo_Accessibility(HWND edit) : edit_(edit) {}
    ~Memo_Accessibility();
    Memo_Accessibility(const Memo_Accessibility&) = delete;
    Memo_Accessibility& operator=(const Memo_Accessibility&) = delete;

    // The answer to the edit control's WM_GETOBJECT for its client object.
    LRESULT Get_Object(WPARAM wparam);

private:
    HWND edit_;
    Memo_Accessible* object_ = nullptr;
};

}  // namespace toolkit::win32
