#pragma once
#include <cstddef>

namespace Engine::Detail {

// Recycles coroutine frames by size class (multiples of 64 bytes), so that a warm run's repeated
// tasks never reach the heap. Blocks are kept for the life of the process. Main thread only.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    // Adds `count` blocks for `size` bytes in a chunk of their own, for a service that holds that
    // many for the rest of the process, so a run's own blocks keep the headroom they had without it.
    static void Reserve(std::size_t size, std::size_t count);
    // Blocks currently parked in the free lists.
    static std::size_t CachedBlockCount();
};

}  // namespace Engine::Detail
