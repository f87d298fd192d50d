#pragma once
#include <cstdint>

namespace Engine {

// A set of collision layers, one bit per layer index (0-31).
struct LayerMask {
    std::uint32_t value = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace Engine
