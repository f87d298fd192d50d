#pragma once
#include <cstddef>

namespace Engine::Detail {

// Recycles coroutine frames by size class (multiples of 64 bytes), so that a warm run's repeated
// tasks never reach the heap. Blocks are kept for the life of the process. Main thread only.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    // Blocks currently parked in the free lists.
    static std::size_t CachedBlockCount();
};

}  // namespace Engine::Detail
