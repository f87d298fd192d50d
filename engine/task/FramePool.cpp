#include "engine/task/FramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TULVERMINK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TULVERMINK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TULVERMINK_POISON(p, n) ((void)(p), (void)(n))
#define TULVERMINK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::Detail {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClassCount = 64;  // frames up to 4 KiB are pooled; bigger ones are rare

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClassCount + 1> g_heads{};
std::size_t g_cached = 0;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls > kClassCount) return ::operator new(size);
    if (FreeBlock* block = g_heads[cls]) {
        TULVERMINK_UNPOISON(block, cls * kGranule);
        g_heads[cls] = block->next;
        --g_cached;
        return block;
    }
    return ::operator new(cls * kGranule);
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(size);
    if (cls > kClassCount) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = g_heads[cls];
    g_heads[cls] = b;
    ++g_cached;
    // A parked block is poisoned so that a stale pointer into a freed frame is caught; the link
    // stays readable so the leak checker can follow the list.
    TULVERMINK_POISON(static_cast<char*>(block) + sizeof(FreeBlock), cls * kGranule - sizeof(FreeBlock));
}

std::size_t FramePool::CachedBlockCount() { return g_cached; }

}  // namespace Engine::Detail
