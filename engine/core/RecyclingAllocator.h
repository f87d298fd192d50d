#pragma once
#include <cstddef>
#include <new>

#include "engine/core/FramePool.h"

namespace Engine {

// A standard allocator over the recycled blocks that task frames use, for objects that are made and
// dropped again and again during a run (the track's managers and their lists), so that a warm run
// does not reach the heap. Main thread only.
template <class T>
struct RecyclingAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "recycled blocks have the default alignment");
    using value_type = T;

    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}  // NOLINT: rebinding converts implicitly

    T* allocate(std::size_t n) { return static_cast<T*>(Detail::FramePool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Detail::FramePool::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
