// Tells an end-to-end test what Windows itself knows of a top-level window, found by its class and
// exact title among the windows of one program, named by its full path: its outer rectangle,
// client size, whether it is visible and minimised, the text it shows and the window that owns
// it. Tests run side by side under one wine server, so a title alone could name another test's
// window, and within one program the application's window and its error box share a title.
// Prints one "key value" line each, in UTF-8; exits with 1 when there is no such window.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

struct Wanted {
    const wchar_t* class_name;
    const wchar_t* title;
    const wchar_t* program;
    HWND found = nullptr;
};

std::wstring Program_Of(HWND window) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (process == nullptr) {
        return {};
    }
    wchar_t path[MAX_PATH * 4] = {};
    DWORD size = MAX_PATH * 4;
    const BOOL known = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    return known ? std::wstring(path, size) : std::wstring();
}

std::wstring Class_Of(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

HWND Find_Window(const wchar_t* class_name, const wchar_t* title, const wchar_t* program) {
    Wanted wanted{class_name, title, program};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& w = *reinterpret_cast<Wanted*>(context);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (std::wstring(text) == w.title && Class_Of(window) == w.class_name &&
                CompareStringOrdinal(Program_Of(window).c_str(), -1, w.program, -1, TRUE) ==
                    CSTR_EQUAL) {
                w.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

std::wstring Text_Of(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A message box's text is its one static control that has text.
std::wstring Shown_Text(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t class_name[16] = {};
        GetClassNameW(child, class_name, 16);
        if (std::wstring(class_name) == L"Static" && GetWindowTextLengthW(child) > 0) {
            return Text_Of(child);
        }
    }
    return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        return 2;
    }
    const HWND window = Find_Window(argv[1], argv[2], argv[3]);
    if (window == nullptr) {
        return 1;
    }
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const HWND owner = GetWindow(window, GW_OWNER);
    const std::string report =
        "outer " + std::to_string(outer.left) + " " + std::to_string(outer.top) + " " +
        std::to_string(outer.right - outer.left) + " " + std::to_string(outer.bottom - outer.top) +
        "\nclient " + std::to_string(client.right) + " " + std::to_string(client.bottom) +
        "\nvisible " + std::to_string(IsWindowVisible(window) ? 1 : 0) + "\niconic " +
        std::to_string(IsIconic(window) ? 1 : 0) + "\ntext " + Utf8(Shown_Text(window)) +
        "\nowner_class " + (owner ? Utf8(Class_Of(owner)) : "") + "\nowner_title " +
        (owner ? Utf8(Text_Of(owner)) : "") + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), report.data(), static_cast<DWORD>(report.size()),
              &written, nullptr);
    return 0;
}
