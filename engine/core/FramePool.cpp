#include "engine/core/FramePool.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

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
constexpr std::size_t kFirstChunkBytes = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClassCount + 1> g_heads{};
std::array<std::size_t, kClassCount + 1> g_owned{};  // blocks made per class, parked or in use
std::size_t g_cached = 0;

// Chunks are never freed; the list keeps them reachable for the leak checker.
std::vector<void*>& Chunks() {
    static auto* chunks = new std::vector<void*>();
    return *chunks;
}

void Park(std::size_t cls, void* block) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = g_heads[cls];
    g_heads[cls] = b;
    ++g_cached;
    // A parked block is poisoned so that a stale pointer into a freed frame is caught; the link
    // stays readable so the leak checker can follow the list.
    TULVERMINK_POISON(static_cast<char*>(block) + sizeof(FreeBlock), cls * kGranule - sizeof(FreeBlock));
}

// An empty class doubles what it already has in one chunk, and its first chunk is at least
// kFirstChunkBytes (8 blocks for the biggest classes), so that a new high of live frames late in
// a run rarely reaches the heap again. The small classes are the busy ones: callbacks, event
// entries and the spawners' shared parts, whose count rises with a run's first sections.
void AddChunk(std::size_t cls, std::size_t count) {
    const std::size_t blockSize = cls * kGranule;
    char* chunk = static_cast<char*>(::operator new(count * blockSize));
    Chunks().push_back(chunk);
    g_owned[cls] += count;
    for (std::size_t i = count; i-- > 0;) Park(cls, chunk + i * blockSize);
}

void Grow(std::size_t cls) {
    AddChunk(cls, std::max({std::size_t{8}, kFirstChunkBytes / (cls * kGranule), g_owned[cls]}));
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls > kClassCount) return ::operator new(size);
    if (!g_heads[cls]) Grow(cls);
    FreeBlock* block = g_heads[cls];
    TULVERMINK_UNPOISON(block, cls * kGranule);
    g_heads[cls] = block->next;
    --g_cached;
    return block;
}

void FramePool::Reserve(std::size_t size, std::size_t count) {
    const std::size_t cls = ClassOf(size);
    if (cls > kClassCount || count == 0) return;
    AddChunk(cls, count);
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(size);
    if (cls > kClassCount) {
        ::operator delete(block);
        return;
    }
    Park(cls, block);
}

std::size_t FramePool::CachedBlockCount() { return g_cached; }

}  // namespace Engine::Detail
