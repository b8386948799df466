// Tells an end-to-end test what Windows itself knows of a top-level window (window_search.h): its
// outer rectangle, client size, whether it is visible and minimised, the text it shows and the
// window that owns it. Prints one "key value" line each, in UTF-8; exits with 1 when there is no
// such window.
#include <windows.h>

#include <string>

#include "window_search.h"

namespace {

// A message box's text is its one static control that has text.
std::wstring Shown_Text(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (Class_Of(child) == L"Static" && GetWindowTextLengthW(child) > 0) {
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
