#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

// The live instances of one render component type in creation order, so that the renderer finds
// them without walking every component, and a creation index that breaks sort ties.
template <class T>
class InstanceList {
public:
    static const std::vector<T*>& All() { return Items(); }

    // Returns the new instance's creation index.
    static std::uint64_t Add(T* item) {
        Items().push_back(item);
        return NextIndex()++;
    }
    static void Remove(T* item) {
        auto& v = Items();
        // Recent objects are freed most often (pool copies, a scene's last objects).
        auto it = std::find(v.rbegin(), v.rend(), item);
        if (it != v.rend()) v.erase(std::next(it).base());
    }

private:
    // Never freed, so that components destroyed during shutdown still find it.
    static std::vector<T*>& Items() {
        static auto* v = new std::vector<T*>();
        return *v;
    }
    static std::uint64_t& NextIndex() {
        static std::uint64_t next = 0;
        return next;
    }
};

}  // namespace Engine
