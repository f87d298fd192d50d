#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Primitive.h"

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// The triangles of one primitive, built in code. Each triangle's corners go counter-clockwise
// about its outward normal (right-hand rule on the coordinates), so the backend knows which side
// faces out.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    static PrimitiveMesh Build(PrimitiveKind kind);
};

}  // namespace Engine
