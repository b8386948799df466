// One start-up run: reads the monotonic clock, spawns the program in the given folder, and prints
// the time until the program reported its first painted frame and the program's peak memory.
//   spawn_first_paint <folder> <program> [arguments...]
//   prints: <milliseconds to first paint> <peak resident set in KiB>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "monotonic_clock.h"

extern char** environ;

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "spawn_first_paint: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Fail("usage: spawn_first_paint <folder> <program> [arguments...]");
    }
    int out[2];
    if (::pipe(out) != 0) {
        return Fail("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addchdir_np(&actions, argv[1]);

    const long long spawned_ns = bench::Monotonic_Nanoseconds();
    pid_t child = 0;
    const int error = ::posix_spawn(&child, argv[2], &actions, nullptr, argv + 2, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (error != 0) {
        return Fail(std::string("cannot start ") + argv[2] + ": " + std::strerror(error));
    }

    std::string output;
    char chunk[256];
    for (;;) {
        const ssize_t got = ::read(out[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return Fail(std::string(argv[2]) + " did not exit cleanly");
    }
    long long painted_ns = 0;
    if (std::sscanf(output.c_str(), "first_paint_ns %lld", &painted_ns) != 1) {
        return Fail(std::string(argv[2]) + " reported no first paint");
    }
    std::printf("%.3f %ld\n", static_cast<double>(painted_ns - spawned_ns) / 1e6, usage.ru_maxrss);
    return 0;
}
