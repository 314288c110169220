#include "platform/physics/bullet_memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// The browser's heap is committed memory: a region a level's physics fits in many times over.
constexpr std::size_t kReservedBytes = std::size_t{48} << 20;
#else
// Address space only: pages are committed as Bullet first touches them.
constexpr std::size_t kReservedBytes = std::size_t{4} << 30;
#endif

struct BlockHeader {  // just before each block
    std::uint64_t size;
    std::uint64_t alignment;
};
static_assert(sizeof(BlockHeader) == 16);

// Each size (to 8 bytes) and alignment has blocks of its own, cut in order from chunks that are cut in order from
// the region; a freed block goes back to its list and is the next one handed out. So the order of the addresses
// of one kind of block (the broadphase's tree nodes) follows from that kind's allocations and frees alone, not from
// other allocations in between (a query's scratch arrays). Never destroyed: Bullet may free blocks while statics
// are torn down.
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

struct SizeClass {
    std::vector<std::byte*> freeBlocks;
    std::byte* next = nullptr;  // in the class's current chunk
    std::byte* end = nullptr;
};

struct Region {
    std::mutex lock;
    std::byte* base = nullptr;
    std::size_t used = 0;
    std::unordered_map<std::size_t, SizeClass> classes;  // by size * 256 + alignment
};

Region& TheRegion() {
    static Region* region = new Region();
    return *region;
}

// Past the region (or before it took over): as Bullet's default allocator does, the start of what malloc gave just
// before the block, so that Free tells the two apart by address.
void* AllocateOutside(std::size_t size, std::size_t alignment) {
    auto* start = static_cast<std::byte*>(std::malloc(size + alignment + sizeof(void*)));
    if (!start) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(start + sizeof(void*));
    std::byte* block = start + sizeof(void*) + (alignment - address % alignment) % alignment;
    std::memcpy(block - sizeof(void*), &start, sizeof start);
    return block;
}

void* Allocate(std::size_t size, int requestedAlignment) {
    const std::size_t alignment = requestedAlignment > 16 ? static_cast<std::size_t>(requestedAlignment) : 16;
    const std::size_t rounded = (size + 7) & ~std::size_t{7};
    // A block's header sits in the alignment's worth of bytes just before it (alignment >= the header's 16).
    const std::size_t stride = alignment + (rounded + alignment - 1) / alignment * alignment;
    Region& region = TheRegion();
    std::lock_guard guard(region.lock);
    SizeClass& kind = region.classes[rounded * 256 + alignment];
    std::byte* block = nullptr;
    if (!kind.freeBlocks.empty()) {
        block = kind.freeBlocks.back();
        kind.freeBlocks.pop_back();
    } else {
        if (kind.next == nullptr || kind.next + stride > kind.end) {
            const std::size_t chunk = stride > kChunkBytes ? stride : kChunkBytes;
            const std::size_t start = (region.used + alignment - 1) / alignment * alignment;
            if (start + chunk > kReservedBytes) return AllocateOutside(size, alignment);
            kind.next = region.base + start;
            kind.end = kind.next + chunk;
            region.used = start + chunk;
        }
        block = kind.next + alignment;
        kind.next += stride;
    }
    const BlockHeader header{rounded, alignment};
    std::memcpy(block - sizeof(BlockHeader), &header, sizeof header);
    return block;
}

void Free(void* memory) {
    if (!memory) return;
    auto* block = static_cast<std::byte*>(memory);
    Region& region = TheRegion();
    if (block < region.base || block >= region.base + kReservedBytes) {
        // Made by Bullet's default allocator before the region took over, or by AllocateOutside: the start of
        // what malloc gave lies just before the block.
        void* start = nullptr;
        std::memcpy(&start, block - sizeof(void*), sizeof start);
        std::free(start);
        return;
    }
    BlockHeader header;
    std::memcpy(&header, block - sizeof(BlockHeader), sizeof header);
    std::lock_guard guard(region.lock);
    region.classes[static_cast<std::size_t>(header.size * 256 + header.alignment)].freeBlocks.push_back(block);
}

}  // namespace

void UseOwnMemoryForBullet() {
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef __EMSCRIPTEN__
        void* reserved = std::malloc(kReservedBytes);
        if (!reserved) return;  // Bullet's default allocator then
#else
        void* reserved = mmap(nullptr, kReservedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                              -1, 0);
        if (reserved == MAP_FAILED) return;  // Bullet's default allocator then
#endif
        TheRegion().base = static_cast<std::byte*>(reserved);
        btAlignedAllocSetCustomAligned(Allocate, Free);
    });
}

}  // namespace platform
