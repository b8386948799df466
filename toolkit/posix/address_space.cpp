// Linux backend: the room under the address-space limit (address_space.h), from getrlimit and
// what /proc says the process maps and runs.
#include "address_space.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <optional>

namespace toolkit::posix {
namespace {

std::atomic<std::size_t> kept_threads{0};
std::atomic<std::size_t> kept_bytes{0};

// The first field of statm: every page the process maps, which is what the limit counts.
std::optional<std::size_t> Mapped_Bytes() {
    std::FILE* const statm = std::fopen("/proc/self/statm", "re");
    if (statm == nullptr) {
        return std::nullopt;
    }
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    if (!read) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The threads running besides the main one, whose stacks are mapped already.
std::size_t Other_Threads() {
    std::FILE* const status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) {
        return 0;
    }
    unsigned long long threads = 1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "Threads: %llu", &threads) == 1) {
            break;
        }
    }
    std::fclose(status);
    return threads > 0 ? static_cast<std::size_t>(threads - 1) : 0;
}

// The limit on the address space, if there is one.
std::optional<std::size_t> Limit_Bytes() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace

bool Address_Space_Limited() { return Limit_Bytes().has_value(); }

std::size_t Thread_Stack_Bytes() {
    // The C library's default follows the stack limit, or its own size where that has none.
    std::size_t bytes = std::size_t{8} << 20;
    pthread_attr_t defaults;
    if (::pthread_getattr_default_np(&defaults) == 0) {
        ::pthread_attr_getstacksize(&defaults, &bytes);
        ::pthread_attr_destroy(&defaults);
    }
    return bytes;
}

void Keep_For_Toolkit(std::size_t threads, std::size_t bytes) {
    kept_threads = threads;
    kept_bytes = bytes;
    if (Address_Space_Limited()) {
        // A thread's first allocation would otherwise reserve an arena of 64 MiB of its own.
        ::mallopt(M_ARENA_MAX, 1);
    }
}

std::size_t Kept_For_Toolkit() { return kept_threads * Thread_Stack_Bytes() + kept_bytes; }

bool Leaves_Toolkit_Room(std::size_t bytes) {
    const std::optional<std::size_t> allowed = Limit_Bytes();
    if (!allowed) {
        return true;
    }
    const std::optional<std::size_t> mapped = Mapped_Bytes();
    if (!mapped) {
        return true;
    }
    const std::size_t to_start =
        kept_threads - std::min<std::size_t>(kept_threads, Other_Threads());
    const std::size_t kept = to_start * Thread_Stack_Bytes() + kept_bytes;
    if (*mapped > *allowed || *allowed - *mapped < kept) {
        return false;
    }
    return *allowed - *mapped - kept >= bytes;
}

}  // namespace toolkit::posix
