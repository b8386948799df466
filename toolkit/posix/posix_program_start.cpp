// Linux backend: Path_Separator, Launch_Folder and Start_Program (program_start.h): programs are
// started directly, detached, with their paths kept as the bytes the file system has; the disk's
// Windows programs go through wine when it is installed.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "path_case.h"
#include "program_start.h"

namespace toolkit {
namespace {

bool Is_Kind(const std::string& path, mode_t kind) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

bool Is_Windows_Executable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char magic[2] = {};
    const bool windows = ::read(fd, magic, sizeof magic) == 2 && magic[0] == 'M' && magic[1] == 'Z';
    ::close(fd);
    return windows;
}

// The path with links and "..", resolved, or empty when there is nothing there.
std::string Real_Path(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           std::free);
    return real ? std::string(real.get()) : std::string();
}

// The first executable of that name along PATH, or empty. Its links stay as they are, since a
// wrapper may look at the name it was started by.
std::string Find_On_Path(const std::string& name) {
    const char* const search = std::getenv("PATH");
    const std::string path = search ? search : "";
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t colon = std::min(path.find(':', start), path.size());
        const std::string folder = path.substr(start, colon - start);
        const std::string candidate = (folder.empty() ? "." : folder) + '/' + name;
        if (Is_Kind(candidate, S_IFREG) && ::access(candidate.c_str(), X_OK) == 0) {
            // The program runs in another folder than the menu's.
            return candidate.front() == '/' ? candidate : Launch_Folder() + '/' + candidate;
        }
        start = colon + 1;
    }
    return {};
}

// Runs the command in the folder as a grandchild, so that it belongs to no one once it ends and
// the menu never waits for it. The exec's failure comes back through a pipe that a successful
// exec closes unwritten. Between the fork and the exec only async-signal-safe calls are made.
bool Start_Detached(const std::vector<std::string>& command, const std::string& folder) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            ::_exit(grandchild > 0 ? 0 : 1);
        }
        ::setsid();
        if (::chdir(folder.c_str()) == 0) {
            ::execve(argv[0], argv.data(), environ);
        }
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace

char Path_Separator() { return '/'; }

std::string Launch_Folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

bool Start_Program(const Form*, const std::string& executable, const std::string& working_folder) {
    // Resolved here, before the child changes folder.
    const std::string program = Real_Path(posix::Resolve_Path_Case(executable));
    const std::string folder = posix::Resolve_Path_Case(working_folder);
    if (program.empty() || !Is_Kind(program, S_IFREG) || !Is_Kind(folder, S_IFDIR)) {
        return false;
    }
    std::vector<std::string> command{program};
    if (Is_Windows_Executable(program)) {
        const std::string wine = Find_On_Path("wine");
        if (wine.empty()) {
            return false;
        }
        command.insert(command.begin(), wine);
    }
    return Start_Detached(command, folder);
}

}  // namespace toolkit
