// Watches for the error box of this process from a thread of its own, reads it and presses OK,
// so a test can go through a modal box the way a user would.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

namespace win32_test {

struct Seen_Box {
    bool seen = false;
    std::wstring caption;
    std::wstring text;
    bool stop_icon = false;
    HWND owner = nullptr;
};

class Error_Box_Watcher {
public:
    Error_Box_Watcher();
    ~Error_Box_Watcher();
    Error_Box_Watcher(const Error_Box_Watcher&) = delete;
    Error_Box_Watcher& operator=(const Error_Box_Watcher&) = delete;

    // The box the watcher dismissed; waits for the watcher to finish.
    const Seen_Box& Box();

private:
    void Watch();

    Seen_Box box_;
    std::thread thread_;
};

}  // namespace win32_test
