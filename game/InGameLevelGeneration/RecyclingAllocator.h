#pragma once
#include <cstddef>
#include <new>

#include "engine/task/FramePool.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Managers and their spawner lists are made for every section the track lays and dropped when it
// is torn down. This allocator takes their memory from the engine's recycled blocks (the ones
// task frames use), so a warm run builds sections without reaching the heap. Main thread only.
template <class T>
struct RecyclingAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "recycled blocks have the default alignment");
    using value_type = T;

    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}  // NOLINT: rebinding converts implicitly

    T* allocate(std::size_t n) { return static_cast<T*>(Engine::Detail::FramePool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Engine::Detail::FramePool::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
