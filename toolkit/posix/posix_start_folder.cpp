// Linux backend: Current_Folder_Holds, Executable_Folder_Holds and Enter_Executable_Folder
// (start_folder.h), with the executable's folder read from /proc and kept as bytes, since a
// folder name on Linux need not be valid in any encoding.
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "path_case.h"
#include "start_folder.h"

namespace toolkit {
namespace {

std::optional<std::string> Executable_Folder() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            return std::nullopt;
        }
        // readlink does not say whether it cut the name short: a full buffer may be cut.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool Is_File(const std::string& path) {
    struct stat info {};
    return ::stat(posix::Resolve_Path_Case(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool Current_Folder_Holds(std::string_view name) { return Is_File(std::string(name)); }

bool Executable_Folder_Holds(std::string_view name) {
    const std::optional<std::string> folder = Executable_Folder();
    return folder && Is_File(*folder + (folder->back() == '/' ? "" : "/") + std::string(name));
}

bool Enter_Executable_Folder() {
    const std::optional<std::string> folder = Executable_Folder();
    return folder && ::chdir(folder->c_str()) == 0;
}

}  // namespace toolkit
