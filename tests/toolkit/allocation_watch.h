// Watches the global allocator, so a test can show that hostile input is refused before any
// memory is taken for it.
#pragma once

#include <cstddef>

namespace allocation_watch {

// Forgets the requests seen so far.
void Restart();
// The largest single request of operator new since the last restart, in bytes.
std::size_t Largest_Request();

}  // namespace allocation_watch
