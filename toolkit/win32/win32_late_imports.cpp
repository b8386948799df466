// Win32 backend: the late imports (win32_late_imports.h), each found on its first call.
#include "win32_late_imports.h"

#include <shellapi.h>

namespace toolkit::win32::late {

HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, INT show) {
    static const auto function = Load<decltype(::ShellExecuteA)>(L"shell32.dll", "ShellExecuteA");
    if (function == nullptr) {
        return reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND);
    }
    return function(owner, operation, file, parameters, directory, show);
}

HRESULT CoInitializeEx(void* reserved, DWORD concurrency) {
    static const auto function = Load<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    return function != nullptr ? function(reserved, concurrency) : E_FAIL;
}

HRESULT AccessibleObjectFromWindow(HWND window, DWORD object_id, REFIID id, void** object) {
    static const auto function =
        Load<decltype(::AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    if (function == nullptr) {
        *object = nullptr;
        return E_FAIL;
    }
    return function(window, object_id, id, object);
}

LRESULT LresultFromObject(REFIID id, WPARAM wparam, IUnknown* object) {
    static const auto function =
        Load<decltype(::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    return function != nullptr ? function(id, wparam, object) : E_FAIL;
}

HRESULT CreateStdAccessibleObject(HWND window, LONG object_id, REFIID id, void** object) {
    static const auto function =
        Load<decltype(::CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    if (function == nullptr) {
        *object = nullptr;
        return E_FAIL;
    }
    return function(window, object_id, id, object);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    static const auto function =
        Load<decltype(::SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    return function != nullptr ? function(text, length) : nullptr;
}

void VariantInit(VARIANT* variant) {
    static const auto function = Load<decltype(::VariantInit)>(L"oleaut32.dll", "VariantInit");
    if (function != nullptr) {
        function(variant);
    } else {
        variant->vt = VT_EMPTY;
    }
}

}  // namespace toolkit::win32::late
