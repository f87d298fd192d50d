#pragma once
#include <cstdint>

namespace Engine {

// A set of collision layers, one bit per layer index (0-31).
struct LayerMask {
    std::uint32_t value = 0;
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Only(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace Engine
