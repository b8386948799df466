// Linux backend: whole-file reads of regular files, finding names in any letter case.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files.h"
#include "path_case.h"

namespace toolkit {

std::optional<std::string> Read_File(std::string_view name) {
    const std::string path = qt::Resolve_Path_Case(std::string(name));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat info {};
    // Only a regular file can be read to its end: a folder fails, a pipe could block forever.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::string data(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t filled = 0;
        for (;;) {
            if (filled == data.size()) {
                data.resize(data.size() + 65536);  // the file grew since it was measured
            }
            const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                data.clear();
                break;
            }
            if (got == 0) {
                data.resize(filled);
                bytes = std::move(data);
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace toolkit
