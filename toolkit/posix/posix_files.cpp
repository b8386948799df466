// Linux backend: Read_File and Room_To_Run_Left (files.h), whole-file reads of regular files,
// finding names in any letter case.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "address_space.h"
#include "files.h"
#include "path_case.h"

namespace toolkit {
namespace {

// The file to its end, in a buffer of the size it was measured at. Once that is filled, reads go
// to a small buffer: a file that ends where it was measured, the usual case, then needs no
// growing of the string and no copy of it.
std::optional<std::string> Read_To_End(int fd, std::size_t measured) {
    std::string data(measured, '\0');
    std::size_t filled = 0;
    char spill[4096];
    for (;;) {
        const bool full = filled == data.size();
        char* const into = full ? spill : data.data() + filled;
        const std::size_t room = full ? sizeof spill : data.size() - filled;
        const ssize_t got = ::read(fd, into, room);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        if (full) {
            // The file grew since it was measured.
            if (data.size() + static_cast<std::size_t>(got) > Largest_File) {
                return std::nullopt;
            }
            data.append(spill, static_cast<std::size_t>(got));
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled < data.size()) {
        // It ended early: what it claimed is not what it holds, and only that is kept.
        data.resize(filled);
        data.shrink_to_fit();
    }
    return data;
}

}  // namespace

std::optional<std::string> Read_File(std::string_view name) {
    const std::string path = posix::Resolve_Path_Case(std::string(name));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat info {};
    // Only a regular file can be read to its end: a folder fails, a pipe could block forever. One
    // that would leave the toolkit too little room fails as well, as one the memory cannot hold.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) <= Largest_File &&
        posix::Leaves_Toolkit_Room(static_cast<std::size_t>(info.st_size))) {
        bytes = Read_To_End(fd, static_cast<std::size_t>(info.st_size));
    }
    ::close(fd);
    return bytes;
}

bool Room_To_Run_Left() { return posix::Leaves_Toolkit_Room(0); }

}  // namespace toolkit
