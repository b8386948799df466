// The clock the start-up runs are timed with, shared by the spawning and the spawned process.
#pragma once

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: one clock for every process of the machine, so a parent can
// subtract its own reading taken before it spawned the child.
long long Monotonic_Nanoseconds();

}  // namespace bench
