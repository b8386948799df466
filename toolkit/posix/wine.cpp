// Finding wine along PATH and the machines its installation has libraries for, and paths to the
// disk's folders that wine can name.
#include "wine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A folder of this user's for links below base, made when missing, or why base has none. Another
// user's folder of that name in a shared temporary folder, a link in its place, or one that others
// may write to, would let them choose what runs.
std::string Own_Folder_Below(const std::string& base, std::string& why_not) {
    const std::string folder = base + "/quorvane-wine-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why_not = "cannot make " + folder + ": " + std::strerror(errno);
        return {};
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        why_not = "cannot open " + folder + ": " + std::strerror(errno);
    } else if (S_ISLNK(info.st_mode)) {
        why_not = folder + " is a symbolic link";
    } else if (!S_ISDIR(info.st_mode)) {
        why_not = folder + " is not a folder";
    } else if (info.st_uid != ::getuid()) {
        why_not = folder + " belongs to another user";
    } else if ((info.st_mode & 077) != 0) {
        why_not = "others may use " + folder;
    } else {
        return folder;
    }
    return {};
}

// A place for the folder of links named by an environment variable: an absolute path wine can
// name, as the variables' own rules ask for, or else why not.
std::string Named_Base(const char* variable, std::string& why_not) {
    const char* const value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        why_not = std::string(variable) + " is not set";
        return {};
    }
    if (*value != '/') {
        why_not = std::string(variable) + " is not an absolute path";
        return {};
    }
    return value;
}

// The user's cache folder, made when missing, as the user's own programs would.
std::string Cache_Base(std::string& why_not) {
    std::string cache = Named_Base("XDG_CACHE_HOME", why_not);
    if (cache.empty()) {
        const std::string home = Named_Base("HOME", why_not);
        if (home.empty()) {
            return {};
        }
        cache = home + "/.cache";
        ::mkdir(cache.c_str(), 0700);
    }
    return cache;
}

std::string Runtime_Base(std::string& why_not) { return Named_Base("XDG_RUNTIME_DIR", why_not); }

std::string Temporary_Base(std::string& why_not) {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) {
        why_not = "the temporary folder cannot be used: " + error.message();
        return {};
    }
    return temporary.string();
}

// The first place that has a folder of links for this user: the runtime folder, which is the
// user's alone, the temporary folder, or the user's cache, which is the user's too.
std::string Link_Folder(std::string& why_not) {
    constexpr std::array<std::string (*)(std::string&), 3> places{Runtime_Base, Temporary_Base,
                                                                  Cache_Base};
    std::string refused;
    for (const auto place : places) {
        std::string why;
        std::string base = place(why);
        if (!base.empty() && !Wine_Can_Name(base)) {
            why = "wine cannot name " + base;
            base.clear();
        }
        const std::string folder = base.empty() ? base : Own_Folder_Below(base, why);
        if (!folder.empty()) {
            return folder;
        }
        refused += (refused.empty() ? "" : "; ") + why;
    }
    why_not =
        "wine cannot name its folder, and no folder of the user's alone can hold a link to "
        "it (" +
        refused + ")";
    return {};
}

// A link to the target in the folder of links, one for each target: a name taken by a link to
// another folder, which only a clash of hashes gives, is left as it is for the next name.
std::string Link_To(const std::string& links, const std::string& target) {
    char hash[32];
    std::snprintf(hash, sizeof hash, "/%016zx", std::hash<std::string>{}(target));
    for (int clash = 0; clash < 8; ++clash) {
        // Appended piece by piece: GCC 12's -O3 takes "-" + a temporary for an overlapping copy.
        std::string link = links + hash;
        if (clash != 0) {
            link += '-';
            link += std::to_string(clash);
        }
        // A link is made whole or not at all, so another start's link is either there or not.
        if (::symlink(target.c_str(), link.c_str()) == 0) {
            return link;
        }
        if (errno != EEXIST) {
            return {};
        }
        std::error_code error;
        if (fs::read_symlink(link, error) == target) {
            return link;
        }
    }
    return {};
}

// Where the last name of the path that wine cannot take ends; 0 when it can take them all.
std::size_t End_Of_Last_Unnameable(const std::string& path) {
    std::size_t end = 0;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (!Wine_Can_Name(std::string_view(path).substr(start, slash - start))) {
            end = slash;
        }
        start = slash + 1;
    }
    return end;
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

Wine_Path Wine_Path_To(const std::string& folder) {
    const std::size_t end = End_Of_Last_Unnameable(folder);
    if (end == 0) {
        return {folder, {}};
    }
    Wine_Path path;
    const std::string links = Link_Folder(path.why_not);
    if (links.empty()) {
        return path;
    }
    const std::string link = Link_To(links, folder.substr(0, end));
    if (link.empty()) {
        path.why_not = "wine cannot name its folder, and a link to it cannot be made in " + links;
        return path;
    }
    path.path = link + folder.substr(end);
    return path;
}

}  // namespace toolkit::posix
