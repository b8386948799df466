// Sized once from fstat, filled by read(2): the least any whole-file read has to do.
#include "plain_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace bench {

std::string Plain_Read(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        throw std::runtime_error("cannot open " + name);
    }
    std::string data(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < data.size()) {
        const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
        if (got <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot read " + name);
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return data;
}

}  // namespace bench
