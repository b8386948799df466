// The Wine start-up baselines: a bare Win32 window of the menu's place and client size that paints
// a white background with one black mark, so that its first frame can be told from an undrawn
// window, and stays until it is closed. Built with BARE_OWNER, it is the floor of the menu's own
// start instead: first the window that keeps the taskbar button, made and shown as the menu makes
// and shows it, then the window owned by it, of the menu's short height and of a caption as long.
#include <windows.h>

namespace {

LRESULT CALLBACK Window_Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            const RECT mark = {304, 24, 624, 149};
            FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = Window_Procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    window_class.lpszClassName = L"Bare_Window";
    RegisterClassW(&window_class);

#ifdef BARE_OWNER
    WNDCLASSW owner_class{};
    owner_class.lpfnWndProc = DefWindowProcW;
    owner_class.hInstance = instance;
    owner_class.lpszClassName = L"Bare_Owner";
    RegisterClassW(&owner_class);
    // Of one pixel with an empty region, as the menu's, which Wine lets a window manager activate.
    const HWND owner = CreateWindowW(
        L"Bare_Owner", L"Quorvane v. 3", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1, 1, nullptr,
        nullptr, instance, nullptr);
    SetWindowRgn(owner, CreateRectRgn(0, 0, 0, 0), FALSE);
    // As long as the menu's caption, but another: a run must never take a menu window that is
    // still going away for its own.
    const wchar_t* const caption =
        L"                                                   Bare owned form";
#else
    const HWND owner = nullptr;
    const wchar_t* const caption = L"Bare window";
#endif
    // The menu's short window: its client area as wide as the title, 200 pixels high outside.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame = {0, 0, 646, 0};
    AdjustWindowRect(&frame, style, FALSE);
    const HWND window =
        CreateWindowW(L"Bare_Window", caption, style, 92, 0, frame.right - frame.left, 200, owner,
                      nullptr, instance, nullptr);
    if (owner != nullptr) {
        ShowWindow(owner, SW_SHOWNA);
    }
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
