#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// A set of collision layers, one bit per layer index (0-31).
struct LayerMask {
    std::uint32_t value = 0;
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Only(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;
};

// The settings reader's hook: a mask is stored as a list of layer names from the LayerTable.
std::optional<std::string> ReadSettingsValue(const nlohmann::ordered_json& json, LayerMask& value);

}  // namespace Engine
