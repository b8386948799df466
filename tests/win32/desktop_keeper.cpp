// Holds wine's desktop on the display it was started on, for as long as a test session lasts.
// The desktop process of a wine server serves every window of every display; it stays on the
// display of the program that first needed it and ends with that display. Started first on the
// session's display and kept running, this program keeps it there.
#include <windows.h>

#include <cstdio>

int main() {
    GetDesktopWindow();  // starts the desktop process on this program's display
    std::puts("ready");
    std::fflush(stdout);
    Sleep(INFINITE);
}
