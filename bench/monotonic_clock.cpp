// CLOCK_MONOTONIC, not the process's own steady clock: the reading must mean the same in two
// processes.
#include "monotonic_clock.h"

#include <time.h>

namespace bench {

long long Monotonic_Nanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace bench
