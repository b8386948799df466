// Linux backend: Resolve_Path_Case (path_case.h), case-insensitive path lookup on POSIX file
// systems.
#include "path_case.h"

#include <dirent.h>
#include <sys/stat.h>

#include <strings.h>
#include <memory>

namespace toolkit::posix {
namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat doesn't follow a final link, so a link counts as existing even when its target is
    // gone.
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of the folder whose name equals the wanted one ignoring case, or the wanted one.
std::string Match_In(const std::string& folder, const std::string& wanted) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                                  ::closedir);
    if (!dir) {
        return wanted;
    }
    // The first match in the order the folder lists its entries wins: with both "A.txt" and
    // "a.TXT" there, "a.txt" may yield either.
    while (const dirent* entry = ::readdir(dir.get())) {
        if (::strcasecmp(entry->d_name, wanted.c_str()) == 0) {
            return entry->d_name;
        }
    }
    return wanted;
}

}  // namespace

std::string Resolve_Path_Case(const std::string& path) {
    if (Exists(path)) {
        return path;
    }
    std::string resolved;
    std::size_t start = 0;
    if (!path.empty() && path.front() == '/') {
        resolved = "/";
        start = 1;
    }
    // A path ending in a slash gets one last pass with start == path.size(): its part is empty,
    // and the slash already added stays.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") {
            // Here resolved is empty or ends in a slash, and holds the names as found so far: for
            // "Data/Pic.bmp" with a folder "data", the second pass tries "data/Pic.bmp".
            const std::string candidate = resolved + part;
            part = Exists(candidate) ? part : Match_In(resolved, part);
        }
        resolved += part;
        if (slash == std::string::npos) {
            break;
        }
        resolved += '/';
        start = slash + 1;
    }
    return resolved;
}

}  // namespace toolkit::posix
