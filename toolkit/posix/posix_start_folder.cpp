// Linux backend: Current_Folder_Holds, Executable_Folder_Holds and Enter_Executable_Folder
// (start_folder.h), with the executable's folder kept as bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "executable_folder.h"
#include "path_case.h"
#include "start_folder.h"

namespace toolkit {
namespace {

// Looks for regular files by name in the current folder or the executable's, and can make the
// latter current, which moves later relative lookups there.
bool Is_File(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts.
    return ::stat(posix::Resolve_Path_Case(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool Current_Folder_Holds(std::string_view name) { return Is_File(std::string(name)); }

bool Executable_Folder_Holds(std::string_view name) {
    const std::optional<std::string> folder = posix::Executable_Folder();
    // The root already ends in a slash: "/" and "a.txt" give "/a.txt".
    return folder && Is_File(*folder + (folder->back() == '/' ? "" : "/") + std::string(name));
}

bool Enter_Executable_Folder() {
    const std::optional<std::string> folder = posix::Executable_Folder();
    // On failure the current folder stays as it was.
    return folder && ::chdir(folder->c_str()) == 0;
}

}  // namespace toolkit
