#pragma once
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace TulverminkRemaster::Utilities {

class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    // An element chosen with one Random::Range(0, size) draw. Throws std::out_of_range for an
    // empty list.
    template <class T, class A>
    static T& GetRandom(std::vector<T, A>& list) {
        return list[PickIndex(list.size())];
    }
    template <class T, class A>
    static const T& GetRandom(const std::vector<T, A>& list) {
        return list[PickIndex(list.size())];
    }

private:
    static std::size_t PickIndex(std::size_t count) {
        if (count == 0) throw std::out_of_range("GetRandom: the list is empty");
        const int r = Engine::Random::Range(0, static_cast<int>(count));
        // A scripted draw is returned as it is, so keep it from reading past the list.
        if (r < 0 || static_cast<std::size_t>(r) >= count) throw std::out_of_range("GetRandom: drawn index is out of range");
        return static_cast<std::size_t>(r);
    }
};

}  // namespace TulverminkRemaster::Utilities
