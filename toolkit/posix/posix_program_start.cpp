// Linux backend: Path_Separator and Launch_Folder (program_start.h), and the start of a program
// (posix_program_start.h): programs are started directly, detached, with their paths kept as the
// bytes the file system has; the disk's Windows programs go through wine when it can run them.
#include "posix_program_start.h"

#include <fcntl.h>
#include <poll.h>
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

// What a Windows program needs of wine that the installed one lacks: Debian's wine package has its
// 64-bit part alone.
std::string Missing_Part(std::string_view architecture) {
    if (architecture == "i386") {
        return "it needs wine's 32-bit part, which the installed wine lacks (on Debian, the "
               "package wine32:i386)";
    }
    return "it is made for " + std::string(architecture) + ", which the installed wine cannot run";
}

// Wine's loader says why it gives a program up in its error messages on modules, which the user's
// WINEDEBUG may have turned off: they are turned on again.
std::string Wine_Debug() {
    const char* const asked = std::getenv("WINEDEBUG");
    return asked == nullptr || *asked == '\0' ? "WINEDEBUG=err+module"
                                              : "WINEDEBUG=" + std::string(asked) + ",err+module";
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

// What wine writes to its error output while the watcher serves it, a line at a time, kept only as
// far as a line of wine's own on the program needs: wine's loader says so when it gives a program
// up ("wine: cannot find ...", "...:err:module:LdrInitializeThunk Importing dlls for ... failed"),
// naming it. Wine writes such lines of other programs too, as while it makes a new prefix. Runs in
// the watcher, so nothing here allocates.
class Wine_Output {
public:
    explicit Wine_Output(std::string_view program_name) : name_(program_name) {}

    void Take(const char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[i] == '\n') {
                Judge_Line();
                length_ = 0;
            } else if (length_ < sizeof line_) {
                line_[length_++] = bytes[i];
            }
        }
    }
    bool Gave_Up() const { return gave_up_; }

private:
    static char Lower(char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    static bool Holds(std::string_view text, std::string_view part) {
        for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
            std::size_t i = 0;
            while (i < part.size() && Lower(text[at + i]) == Lower(part[i])) {
                ++i;
            }
            if (i == part.size()) {
                return true;
            }
        }
        return false;
    }
    void Judge_Line() {
        const std::string_view line(line_, length_);
        if ((line.substr(0, 6) == "wine: " || Holds(line, ":err:module:LdrInitializeThunk ")) &&
            Holds(line, name_)) {
            gave_up_ = true;
        }
    }

    std::string_view name_;
    char line_[1024];
    std::size_t length_ = 0;
    bool gave_up_ = false;
};

// Passes what wine wrote on to the menu's own error output, and reads it; false once it is all
// read.
bool Forward(int output, Wine_Output& seen) {
    char bytes[4096];
    ssize_t got = 0;
    while ((got = ::read(output, bytes, sizeof bytes)) < 0 && errno == EINTR) {
    }
    if (got <= 0) {
        return false;
    }
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, bytes, got);
    seen.Take(bytes, static_cast<std::size_t>(got));
    return true;
}

// Runs in the watcher, the program's parent, until the program ends: whether wine gave it up goes
// to the watch pipe then. Wine gives a program up by saying so, however long it took to get
// there (making a new prefix first takes seconds), and ends; a program that ran is never judged
// by its own exit code. Only an end by a signal within the watch time is taken for wine's too.
// What wine and its server write goes on to the menu's error output as long as they write.
void Watch(pid_t program, int watch, int output, std::string_view program_name,
           long long watch_ms) {
    // A menu gone by then has closed the pipe's other end; that is no matter to the watcher.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
    const long long until = Now_Ms() + watch_ms;
    Wine_Output seen(program_name);
    bool open = true;
    for (;;) {
        pollfd ready{output, POLLIN, 0};
        if (open && ::poll(&ready, 1, 20) > 0) {
            open = Forward(output, seen);
        }
        int status = 0;
        const pid_t ended = ::waitpid(program, &status, WNOHANG);
        if (ended == program) {
            // What it wrote before it ended is in the pipe by now.
            while (open && ::poll(&ready, 1, 0) > 0) {
                open = Forward(output, seen);
            }
            const bool failed = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            const int gave_up =
                (WIFSIGNALED(status) && Now_Ms() < until) || (failed && seen.Gave_Up());
            [[maybe_unused]] const ssize_t written = ::write(watch, &gave_up, sizeof gave_up);
            break;
        }
        if (ended < 0) {
            break;
        }
        if (!open) {
            const timespec pause{0, 20 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }
    ::close(watch);
    while (open) {
        open = Forward(output, seen);
    }
}

// What is handed to wine besides the program: the variables of its environment that the menu
// sets, and the name of the program's file, which wine names when it gives the program up.
struct Wine_Start {
    std::vector<std::string> variables;
    std::string program_name;
};

bool Is_Set_By(const Wine_Start& wine, std::string_view variable) {
    for (const std::string& set : wine.variables) {
        if (variable.substr(0, set.find('=') + 1) == set.substr(0, set.find('=') + 1)) {
            return true;
        }
    }
    return false;
}

// Runs the command in the folder as a grandchild of the menu (or a great-grandchild, below the
// watcher), so that it belongs to no one once it ends and the menu never waits for it. A command
// of wine's (wine is given) gets wine's variables in its environment and is watched. Between the
// fork and the exec only async-signal-safe calls are made.
Start_Result Start_Detached(const std::vector<std::string>& command, const std::string& folder,
                            const Wine_Start* wine, std::chrono::milliseconds watch_time) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const bool watched = wine != nullptr;
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable) {
        if (!watched || !Is_Set_By(*wine, *variable)) {
            envp.push_back(*variable);
        }
    }
    if (watched) {
        for (const std::string& variable : wine->variables) {
            envp.push_back(const_cast<char*>(variable.c_str()));
        }
    }
    envp.push_back(nullptr);
    const std::string_view program_name = watched ? wine->program_name : std::string_view();
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return {};
    }
    int watch[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (watched && ::pipe2(watch, O_CLOEXEC) != 0) {
        Close_Pipe(report);
        return {};
    }
    if (watched && ::pipe2(output, O_CLOEXEC) != 0) {
        Close_Pipe(report);
        Close_Pipe(watch);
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
            ::dup2(output[1], STDERR_FILENO);
            Exec_In(argv, envp, folder, report[1]);
            ::_exit(127);
        }
        if (program < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        }
        ::close(report[1]);
        ::close(output[1]);
        if (program > 0) {
            Watch(program, watch[1], output[0], program_name, watch_ms);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    if (watched) {
        ::close(watch[1]);
        Close_Pipe(output);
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
    return {started, started ? watch[0] : -1, {}};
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
        return Start_Detached({program}, folder, nullptr, watch_time);
    }
    if (windows.kind == Windows_Program::Kind::Unloadable) {
        return {false, -1, "it is no Windows program that wine can load"};
    }
    const Wine wine = Find_Wine();
    if (wine.loader.empty()) {
        return {false, -1,
                "it is a Windows program, and wine, which runs them here, is not installed"};
    }
    if (!wine.Runs(windows.architecture)) {
        return {false, -1, Missing_Part(windows.architecture)};
    }
    // Wine takes its working folder from PWD where that leads to the same folder, and so can
    // work in one whose own path it cannot name.
    const std::filesystem::path path(program);
    const std::string file = path.filename().string();
    const Wine_Path program_folder = Wine_Path_To(path.parent_path().string());
    const Wine_Path wine_folder = Wine_Path_To(Real_Path(folder));
    if (!Wine_Can_Name(file)) {
        return {false, -1, "wine cannot name its file"};
    }
    for (const Wine_Path& needed : {program_folder, wine_folder}) {
        if (needed.path.empty()) {
            return {false, -1, needed.why_not};
        }
    }
    const Wine_Start start{{"PWD=" + wine_folder.path, Wine_Debug()}, file};
    return Start_Detached({wine.loader, program_folder.path + '/' + file}, folder, &start,
                          watch_time);
}

bool Gave_Up(int watch) {
    int gave_up = 0;
    ssize_t got = 0;
    while ((got = ::read(watch, &gave_up, sizeof gave_up)) < 0 && errno == EINTR) {
    }
    return got == sizeof gave_up && gave_up != 0;
}

}  // namespace posix

char Path_Separator() { return '/'; }

std::string Launch_Folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

}  // namespace toolkit
