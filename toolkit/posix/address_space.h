// The room left under the process's address-space limit (ulimit -v), and the part of it kept for
// the toolkit's own needs. A thread Qt cannot start under that limit is never reported: Qt waits
// for it for good, so what the menu itself holds must leave the toolkit room to start its threads.
#pragma once

#include <cstddef>

namespace toolkit::posix {

// Whether the process runs under a limit on its address space.
bool Address_Space_Limited();

// The address space a thread started with the system's defaults takes for its stack.
std::size_t Thread_Stack_Bytes();

// What the toolkit keeps for itself from now on: a stack for each of as many threads as it may
// run besides the main one, less those already running, and `bytes` more. Nothing is kept until
// this is said. Under a limit, all threads then allocate from the one heap.
void Keep_For_Toolkit(std::size_t threads, std::size_t bytes);

// The whole of what was said to be kept, the threads already running counted too.
std::size_t Kept_For_Toolkit();

// Whether `bytes` more can be mapped and still leave what the toolkit keeps. Always true without
// a limit, and where the system does not say how much is mapped.
bool Leaves_Toolkit_Room(std::size_t bytes);

}  // namespace toolkit::posix
