// Linux backend: Executable_Folder and Executable_Folder_Ascii_Name (executable_folder.h).
#include "executable_folder.h"

#include <fcntl.h>
#include <unistd.h>

namespace toolkit::posix {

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

std::optional<std::string> Executable_Folder_Ascii_Name() {
    static const std::optional<std::string> name = []() -> std::optional<std::string> {
        const std::optional<std::string> folder = Executable_Folder();
        if (!folder) {
            return std::nullopt;
        }
        // Never closed: whoever was given the name may open files under it at any time.
        const int descriptor = ::open(folder->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            return std::nullopt;
        }
        return "/proc/self/fd/" + std::to_string(descriptor);
    }();
    return name;
}

}  // namespace toolkit::posix
