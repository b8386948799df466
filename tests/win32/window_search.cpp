// Finding a program's top-level window by class and title (window_search.h).
#include "window_search.h"

std::string Utf8(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    // The first call only measures. As the length is passed explicitly, no terminator is counted:
    // two units that take two bytes each in UTF-8 give a string of four.
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

namespace {

// Carries the arguments through the one LPARAM that EnumWindows hands to its callback, and the
// answer back; found stays null when nothing matches.
struct Wanted {
    const wchar_t* class_name;
    const wchar_t* title;
    const wchar_t* program;
    HWND found = nullptr;
};

// An empty result means the process could not be opened or its path not read, so its windows match
// no real program path.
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

}  // namespace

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
            // Program_Of opens a process, so it runs only for a window whose title and class
            // already match. The paths are compared without regard to case, as Windows treats file
            // names.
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
    // One unit more for the terminator that GetWindowTextW writes; the resize then cuts the text
    // to the returned count, which leaves the terminator out.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
