// Win32 backend: the few functions of system DLLs that only screen readers and program starts
// need, each loaded with its DLL on its first call rather than with the executable: imported, they
// would make every start load shell32, oleacc, ole32 and oleaut32, and what those pull in, before
// the first frame. Each takes its namesake's parameters, and fails as its namesake does when its
// DLL or the function itself cannot be loaded. Load finds any other function late.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>

namespace toolkit::win32::late {

// The function of that name in the system DLL, which is loaded for it; null when either is
// missing. The DLL is looked for as the loader looks for an imported one.
template <typename Function>
Function* Load(const wchar_t* dll, const char* name) {
    const HMODULE module = LoadLibraryW(dll);
    if (module == nullptr) {
        return nullptr;
    }
    // Every function pointer converts from void (*)() without a warning of a mismatch.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, INT show);
HRESULT CoInitializeEx(void* reserved, DWORD concurrency);
HRESULT AccessibleObjectFromWindow(HWND window, DWORD object_id, REFIID id, void** object);
LRESULT LresultFromObject(REFIID id, WPARAM wparam, IUnknown* object);
HRESULT CreateStdAccessibleObject(HWND window, LONG object_id, REFIID id, void** object);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void VariantInit(VARIANT* variant);

}  // namespace toolkit::win32::late
