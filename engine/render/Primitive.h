#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Vector.h"

namespace Engine {

// The shapes a MeshRenderer can draw, each centred on its object and sized by its scale.
enum class PrimitiveKind : std::uint8_t {
    Box,       // unit cube
    Sphere,    // diameter 1, 16 segments by 12 rings
    Cylinder,  // axis y, diameter 1, height 1
    Capsule,   // axis y, diameter 1, height 2
    Wedge,     // unit-cube ramp rising towards +z
    Disc,      // cylinder of height 0.02
    Quad,      // 1 x 1 in the xz plane, facing up
};

inline constexpr int PrimitiveKindCount = 7;

// The authored name of a primitive ("Box", "Sphere", ...), case-insensitive; "Cube" and "Plane"
// are accepted for Box and Quad. Empty for any other name.
std::optional<PrimitiveKind> ParsePrimitive(std::string_view name);
std::string_view PrimitiveName(PrimitiveKind kind);
// Half the size of the primitive's local bounds, around its centre.
Vector3 PrimitiveHalfExtents(PrimitiveKind kind);

}  // namespace Engine
