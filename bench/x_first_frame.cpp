// One start-up run of a program seen from outside, for programs that cannot report their own
// first frame (Windows programs under Wine): spawns it in the given folder, watches the X display
// until a viewable window whose name holds the given title shows at least two colours (a window
// not yet drawn is one flat colour), then ends the program.
//   x_first_frame <folder> <title> <program> [arguments...]
//   prints: <milliseconds to first drawn frame>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "monotonic_clock.h"

extern char** environ;

namespace {

constexpr long long give_up_ns = 60'000'000'000LL;

bool Named(Display* display, Window window, const char* title) {
    char* name = nullptr;
    const bool match = XFetchName(display, window, &name) != 0 && name != nullptr &&
                       std::strstr(name, title) != nullptr;
    XFree(name);
    return match;
}

// A window manager puts each client inside a frame of its own, so clients lie a level or two down.
Window Find_Window(Display* display, Window parent, const char* title, int depth) {
    Window root = 0;
    Window parent_of = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parent_of, &children, &count) == 0) {
        return 0;
    }
    const std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
    for (unsigned int i = 0; i < count; ++i) {
        if (Named(display, children[i], title)) {
            return children[i];
        }
        if (depth > 0) {
            if (const Window found = Find_Window(display, children[i], title, depth - 1)) {
                return found;
            }
        }
    }
    return 0;
}

bool Drawn(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long first = XGetPixel(image, 0, 0);
    bool two_colours = false;
    for (int y = 0; y < attributes.height && !two_colours; ++y) {
        for (int x = 0; x < attributes.width && !two_colours; ++x) {
            two_colours = XGetPixel(image, x, y) != first;
        }
    }
    XDestroyImage(image);
    return two_colours;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "x_first_frame: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return Fail("usage: x_first_frame <folder> <title> <program> [arguments...]");
    }
    // A failed XGetImage of a window that went away between two looks is no reason to stop.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return Fail("cannot open the display");
    }
    const char* title = argv[2];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, argv[1]);
    const long long spawned_ns = bench::Monotonic_Nanoseconds();
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, argv[3], &actions, nullptr, argv + 3, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return Fail(std::string("cannot start ") + argv[3] + ": " + std::strerror(error));
    }

    long long drawn_ns = 0;
    while (drawn_ns == 0) {
        const long long now = bench::Monotonic_Nanoseconds();
        if (now - spawned_ns > give_up_ns || ::waitpid(child, nullptr, WNOHANG) == child) {
            ::kill(child, SIGKILL);
            return Fail(std::string(argv[3]) + " showed no drawn window named " + title);
        }
        const Window window = Find_Window(display, DefaultRootWindow(display), title, 2);
        if (window != 0 && Drawn(display, window)) {
            drawn_ns = bench::Monotonic_Nanoseconds();
        } else {
            ::usleep(1000);
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.3f\n", static_cast<double>(drawn_ns - spawned_ns) / 1e6);
    return 0;
}
