// Starts a program and tells how long it took to show its first painted window: visible, with
// nothing left to paint. A program that ends first, as one that closes after its first frame
// does, is timed to its end. Prints milliseconds; ends the program if it is still running.
// Usage: first_frame_timer.exe PROGRAM [WORKING_FOLDER]
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD process;
    bool painted = false;
};

bool Has_Painted_Window(DWORD process) {
    Search search{process};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.process && IsWindowVisible(window) &&
                !GetUpdateRect(window, nullptr, FALSE)) {
                s.painted = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.painted;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return 2;
    }
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    LARGE_INTEGER frequency{};
    LARGE_INTEGER begin{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        argc > 2 ? argv[2] : nullptr, &startup, &started)) {
        return 1;
    }
    const char* how = "frame";
    while (!Has_Painted_Window(started.dwProcessId)) {
        if (WaitForSingleObject(started.hProcess, 1) == WAIT_OBJECT_0) {
            how = "exit";
            break;
        }
    }
    LARGE_INTEGER end{};
    QueryPerformanceCounter(&end);
    std::printf("%.1f %s\n",
                1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
                    static_cast<double>(frequency.QuadPart),
                how);
    TerminateProcess(started.hProcess, 0);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}
