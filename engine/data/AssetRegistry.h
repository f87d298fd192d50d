#pragma once
#include <memory>

namespace Engine {

// Owner of every loaded asset for the life of the process. Assets are never freed, so a reader
// still holding an asset that was since replaced keeps valid values.
class AssetRegistry {
public:
    template <class T>
    static T* Keep(std::unique_ptr<T> asset) {
        T* raw = asset.release();
        if (raw) KeepErased(raw, [](void* p) { delete static_cast<T*>(p); });
        return raw;
    }

private:
    static void KeepErased(void* asset, void (*deleter)(void*));
};

}  // namespace Engine
