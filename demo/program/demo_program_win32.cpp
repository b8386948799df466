// Stand-in for one of the disk's programs (Windows build): shows which program the menu started
// and in which working folder.

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <string>

namespace {

// Appends the program name and working folder as one line to a file named by the environment, then
// shows the same two facts in a small window until it is closed. The line is written before the
// exit check, so a run that opens no window still leaves its record. g_text carries the message to
// window_proc and has to be filled before the window is shown, because painting reads it.
const std::wstring kName = L"" DEMO_PROGRAM_NAME;
std::wstring g_text;

std::wstring current_folder() {
    // The sizing call counts the terminating NUL and the filling call does not, so the resize
    // trims it: C:\ab gives 6, then 5.
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

// A variable set to an empty value still counts as set.
bool env_is_set(const wchar_t* variable) {
    // A successful lookup need not reset the last error, so a leftover ERROR_ENVVAR_NOT_FOUND
    // could make an empty variable look missing.
    SetLastError(ERROR_SUCCESS);
    return GetEnvironmentVariableW(variable, nullptr, 0) > 0 ||
           GetLastError() != ERROR_ENVVAR_NOT_FOUND;
}

std::wstring env_value(const wchar_t* variable) {
    // An unset variable gives 0 both times and so an empty string, which record takes as recording
    // being off.
    std::wstring value(GetEnvironmentVariableW(variable, nullptr, 0), L'\0');
    value.resize(GetEnvironmentVariableW(variable, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

std::string to_utf8(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    // With an explicit length no NUL is counted, so this is the exact byte count; U+0142 is one
    // wide unit but two bytes.
    std::string utf8(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

// Tests learn what the menu launched, and from where, without having to look at windows.
// UTF-8 so that the Linux side of a test can read folder names with any letters in them.
void record(const std::wstring& folder) {
    const std::wstring path = env_value(L"QUORVANE_DEMO_RECORD");
    if (path.empty()) {
        return;
    }
    // Append access alone puts each write at the current end of the file, and OPEN_ALWAYS creates
    // it on first use.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string line = to_utf8(kName + L'\t' + folder + L'\n');
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT area;
            GetClientRect(window, &area);
            InflateRect(&area, -12, -12);
            SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(dc, TRANSPARENT);
            // DT_EDITCONTROL breaks a long folder path that has no spaces instead of clipping it.
            DrawTextW(dc, g_text.c_str(), -1, &area,
                      DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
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
    const std::wstring folder = current_folder();
    record(folder);
    if (env_is_set(L"QUORVANE_DEMO_EXIT")) {
        return 0;
    }

    const std::wstring title = kName + L" \u2014 demo program of the Quorvane disk";
    g_text = title + L"\n\nWorking folder:\n" + folder;

    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = L"QuorvaneDemoProgram";
    RegisterClassW(&window_class);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 360, 140};
    // Grows the client area to the outer size. Left and top turn negative, hence the subtractions
    // below.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, window_class.lpszClassName, title.c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
