// Active Accessibility calls as a screen reader makes them, for the backend's tests and the probe.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include <optional>
#include <string>

namespace accessible_calls {

inline VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A number the object gives of the child, its role or state; -1 when it gives none.
inline long Number(IAccessible& object, long id,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, VARIANT*)) {
    VARIANT value;
    VariantInit(&value);
    return (object.*getter)(Child(id), &value) == S_OK && value.vt == VT_I4 ? value.lVal : -1;
}

// A text the object gives of the child, its name or value; none when it gives none.
inline std::optional<std::wstring> Text(IAccessible& object, long id,
                                        HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT,
                                                                                         BSTR*)) {
    BSTR text = nullptr;
    if ((object.*getter)(Child(id), &text) != S_OK || text == nullptr) {
        return std::nullopt;
    }
    std::wstring copy(text, SysStringLen(text));
    SysFreeString(text);
    return copy;
}

}  // namespace accessible_calls
