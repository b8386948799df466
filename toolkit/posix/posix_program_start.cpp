// Linux backend: Path_Separator and Launch_Folder (program_start.h), and the start of a program
// (posix_program_start.h): programs are started directly, detached, with their paths kept as the
// bytes the file system has; the disk's Windows programs go through wine when it can run them.
#include "posix_program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "path_case.h"
#include "program_start.h"
#include "windows_program.h"
#include "wine.h"

namespace toolkit {
namespace posix {
namespace {

bool Is_Kind(const std::string& path, mode_t kind) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

// The path with links and "..", resolved, or empty when there is nothing there.
std::string Real_Path(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           std::free);
    return real ? std::string(real.get()) : std::string();
}

// A file that cannot be read may still be run, as a program of this system.
Windows_Program Windows_Program_Of(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {Windows_Program::Kind::Native, {}};
    }
    const Windows_Program program = Read_Windows_Program(fd);
    ::close(fd);
    return program;
}

void Close_Pipe(int (&ends)[2]) {
    ::close(ends[0]);
    ::close(ends[1]);
}

long long Now_Ms() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Runs in the child: starts the command in the folder; returns only when it could not. The exec's
// failure is written to the report pipe, which a successful exec closes unwritten.
void Exec_In(const std::vector<char*>& argv, const std::vector<char*>& envp,
             const std::string& folder, int report) {
    ::setsid();
    if (::chdir(folder.c_str()) == 0) {
        ::execve(argv[0], argv.data(), envp.data());
    }
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
}

// Runs in the watcher, the program's parent: the program's exit status, should it end within the
// watch time, goes to the watch pipe; a program still running is left to whoever adopts it.
void Watch(pid_t program, int watch, long long watch_ms) {
    // A menu gone by then has closed the pipe's other end; that is no matter to the watcher.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
    const long long until = Now_Ms() + watch_ms;
    const timespec pause{0, 20 * 1000 * 1000};
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(program, &status, WNOHANG);
        if (ended == program) {
            [[maybe_unused]] const ssize_t written = ::write(watch, &status, sizeof status);
            return;
        }
        if (ended < 0 || Now_Ms() >= until) {
            return;
        }
        ::nanosleep(&pause, nullptr);
    }
}

// Runs the command in the folder as a grandchild of the menu (or a great-grandchild, below the
// watcher), so that it belongs to no one once it ends and the menu never waits for it. A command
// of wine's gets wine_pwd ("PWD=...") in its environment and is watched. Between the fork and the
// exec only async-signal-safe calls are made.
Start_Result Start_Detached(const std::vector<std::string>& command, const std::string& folder,
                            const std::string& wine_pwd, std::chrono::milliseconds watch_time) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    // Only a program handed to wine is watched, with wine's PWD in its environment.
    const bool watched = !wine_pwd.empty();
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable) {
        if (!watched || std::string_view(*variable).substr(0, 4) != "PWD=") {
            envp.push_back(*variable);
        }
    }
    if (watched) {
        envp.push_back(const_cast<char*>(wine_pwd.c_str()));
    }
    envp.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return {};
    }
    int watch[2] = {-1, -1};
    if (watched && ::pipe2(watch, O_CLOEXEC) != 0) {
        Close_Pipe(report);
        return {};
    }
    const long long watch_ms = watch_time.count();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            ::_exit(grandchild > 0 ? 0 : 1);
        }
        if (!watched) {
            Exec_In(argv, envp, folder, report[1]);
            ::_exit(127);
        }
        ::close(watch[0]);
        const pid_t program = ::fork();
        if (program == 0) {
            ::close(watch[1]);
            Exec_In(argv, envp, folder, report[1]);
            ::_exit(127);
        }
        if (program < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        }
        ::close(report[1]);
        if (program > 0) {
            Watch(program, watch[1], watch_ms);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    if (watched) {
        ::close(watch[1]);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    const bool started = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
    if (!started && watched) {
        ::close(watch[0]);
    }
    return {started, started ? watch[0] : -1};
}

}  // namespace

Start_Result Start_Program(const std::string& executable, const std::string& working_folder,
                           std::chrono::milliseconds watch_time) {
    // Resolved here, before the child changes folder.
    const std::string program = Real_Path(Resolve_Path_Case(executable));
    const std::string folder = Resolve_Path_Case(working_folder);
    // Only a file is started: a folder or a pipe of the program's name is no program.
    if (program.empty() || !Is_Kind(program, S_IFREG) || !Is_Kind(folder, S_IFDIR)) {
        return {};
    }
    const Windows_Program windows = Windows_Program_Of(program);
    if (windows.kind == Windows_Program::Kind::Native) {
        return Start_Detached({program}, folder, {}, watch_time);
    }
    if (windows.kind == Windows_Program::Kind::Unloadable) {
        return {};
    }
    const Wine wine = Find_Wine();
    if (wine.loader.empty() || !wine.Runs(windows.architecture)) {
        return {};
    }
    // Wine takes its working folder from PWD where that leads to the same folder, and so can
    // work in one whose own path it cannot name.
    const std::filesystem::path path(program);
    const std::string file = path.filename().string();
    const std::string program_folder = Wine_Path_To(path.parent_path().string());
    const std::string wine_folder = Wine_Path_To(Real_Path(folder));
    if (!Wine_Can_Name(file) || program_folder.empty() || wine_folder.empty()) {
        return {};
    }
    return Start_Detached({wine.loader, program_folder + '/' + file}, folder, "PWD=" + wine_folder,
                          watch_time);
}

bool Gave_Up(int watch) {
    int status = 0;
    ssize_t got = 0;
    while ((got = ::read(watch, &status, sizeof status)) < 0 && errno == EINTR) {
    }
    return got == sizeof status && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace posix

char Path_Separator() { return '/'; }

std::string Launch_Folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

}  // namespace toolkit
