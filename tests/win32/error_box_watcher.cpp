// Finds the error box among the windows of this process, reads its caption, text and icon, and
// dismisses it with its OK button.
#include "error_box_watcher.h"

#include <chrono>

#include "window_search.h"

namespace win32_test {
namespace {

// The constructor starts a thread that polls for a visible dialog while the test's own thread sits
// in the modal call. That thread alone fills the record, without a lock; a caller sees it only
// after joining. If no dialog appears in time, the record keeps its defaults.
HWND Find_Box() {
    struct Search {
        DWORD process = GetCurrentProcessId();
        HWND found = nullptr;
    } search;
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == s.process && IsWindowVisible(window) && Class_Of(window) == L"#32770") {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

// The thread may run Watch at once, so box_ has to be declared before thread_ in the class.
Error_Box_Watcher::Error_Box_Watcher() : thread_([this] { Watch(); }) {}

Error_Box_Watcher::~Error_Box_Watcher() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

const Seen_Box& Error_Box_Watcher::Box() {
    // A second call finds the thread already joined; joining again would throw.
    if (thread_.joinable()) {
        thread_.join();
    }
    return box_;
}

void Error_Box_Watcher::Watch() {
    // Bounds the join, which would otherwise hang a test whose box never comes.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    HWND box = nullptr;
    while (box == nullptr && std::chrono::steady_clock::now() < limit) {
        box = Find_Box();
        Sleep(10);
    }
    if (box == nullptr) {
        return;
    }
    box_.seen = true;
    box_.caption = Text_Of(box);
    box_.owner = GetWindow(box, GW_OWNER);
    const HICON stop = LoadIconA(nullptr, IDI_HAND);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (Class_Of(child) != L"Static") {
            continue;
        }
        // SS_ICON is a value in the type bits, not a single flag, hence the mask.
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            box_.stop_icon =
                reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == stop;
        } else if (GetWindowTextLengthW(child) > 0) {
            box_.text = Text_Of(child);
        }
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace win32_test
