// The replaced global operator new and delete of the test executable: malloc and free, plus a
// record of the largest request.
#include "allocation_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> largest{0};

}  // namespace

namespace allocation_watch {

void Restart() { largest = 0; }
std::size_t Largest_Request() { return largest; }

}  // namespace allocation_watch

void* operator new(std::size_t size) {
    std::size_t seen = largest;
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
