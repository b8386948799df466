// Finding wine along PATH and the machines its installation has libraries for, and paths to the
// disk's folders that wine can name.
#include "wine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include "program_start.h"
#include "windows_program.h"

namespace toolkit::posix {
namespace {

namespace fs = std::filesystem;

bool Is_Executable_File(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Its links stay as they are, since a wrapper may look at the name it was started by.
std::string Find_On_Path(const std::string& name) {
    const char* const search = std::getenv("PATH");
    const std::string path = search ? search : "";
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t colon = std::min(path.find(':', start), path.size());
        const std::string folder = path.substr(start, colon - start);
        const std::string candidate = (folder.empty() ? "." : folder) + '/' + name;
        if (Is_Executable_File(candidate)) {
            // The program runs in another folder than the menu's.
            return candidate.front() == '/' ? candidate
                                            : (fs::path(Launch_Folder()) / candidate).string();
        }
        start = colon + 1;
    }
    return {};
}

// Where installations keep wine's libraries, below the folder above the loader's: lib, lib64 and
// lib32, and the per-machine folders of Debian's multiarch below lib.
std::vector<fs::path> Library_Folders(const fs::path& prefix) {
    std::vector<fs::path> folders{prefix / "lib", prefix / "lib64", prefix / "lib32"};
    std::error_code error;
    for (fs::directory_iterator it(prefix / "lib", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().find("-linux-") != std::string::npos) {
            folders.push_back(it->path());
        }
    }
    return folders;
}

// This user's folder for links, made when missing. Another user's folder of that name in a shared
// temporary folder, or one that others may write to, would let them choose what runs.
std::string Link_Folder() {
    std::error_code error;
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    const fs::path base = runtime && *runtime ? fs::path(runtime) : fs::temp_directory_path(error);
    if (error) {
        return {};
    }
    const std::string folder = (base / ("quorvane-wine-" + std::to_string(::getuid()))).string();
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

}  // namespace

bool Wine::Runs(std::string_view architecture) const {
    return architectures.empty() || std::find(architectures.begin(), architectures.end(),
                                              architecture) != architectures.end();
}

// The loader found on PATH may be a script that picks the real one (as Debian's does), so the
// installation is known by its libraries: a machine is run where wine's own ntdll.dll is built
// for it.
Wine Find_Wine() {
    Wine wine;
    wine.loader = Find_On_Path("wine");
    if (wine.loader.empty()) {
        return wine;
    }
    std::error_code error;
    const fs::path prefix = fs::canonical(wine.loader, error).parent_path().parent_path();
    if (error) {
        return wine;
    }
    const std::vector<fs::path> folders = Library_Folders(prefix);
    for (const Machine& machine : Machines) {
        const std::string_view architecture = machine.architecture;
        const std::string libraries = std::string(architecture) + "-windows";
        if (std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) {
                std::error_code missing;
                return fs::is_regular_file(folder / "wine" / libraries / "ntdll.dll", missing);
            })) {
            wine.architectures.emplace_back(architecture);
        }
    }
    return wine;
}

bool Wine_Can_Name(std::string_view path) {
    return std::none_of(path.begin(), path.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || std::string_view("\"*<>?\\|").find(c) != std::string_view::npos;
    });
}

std::string Wine_Path_To(const std::string& folder) {
    if (Wine_Can_Name(folder)) {
        return folder;
    }
    const std::string links = Link_Folder();
    if (links.empty() || !Wine_Can_Name(links)) {
        return {};
    }
    char name[32];
    std::snprintf(name, sizeof name, "/%016zx", std::hash<std::string>{}(folder));
    const std::string link = links + name;
    std::error_code error;
    if (fs::read_symlink(link, error) == folder) {
        return link;
    }
    // Made beside it and renamed over it, so that a link of another start is never missing.
    const std::string made = link + "." + std::to_string(::getpid());
    ::unlink(made.c_str());
    if (::symlink(folder.c_str(), made.c_str()) != 0 || ::rename(made.c_str(), link.c_str()) != 0) {
        ::unlink(made.c_str());
        return {};
    }
    return link;
}

}  // namespace toolkit::posix
