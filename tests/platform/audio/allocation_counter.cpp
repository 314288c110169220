#include "tests/platform/audio/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_Counting{false};
std::atomic<int> g_Allocations{0};

void* Allocate(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace gripling::test {

void StartCountingAllocations() {
    g_Allocations = 0;
    g_Counting = true;
}

int StopCountingAllocations() {
    g_Counting = false;
    return g_Allocations.load();
}

}  // namespace gripling::test

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
