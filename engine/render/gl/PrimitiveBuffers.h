#pragma once
#include <array>

#include "engine/render/Primitive.h"

namespace Engine {

// Every primitive's vertices and indices in GL buffers, uploaded once, each with its own vertex
// array object. Needs a current GL context.
class PrimitiveBuffers {
public:
    PrimitiveBuffers() = default;
    ~PrimitiveBuffers();
    PrimitiveBuffers(const PrimitiveBuffers&) = delete;
    PrimitiveBuffers& operator=(const PrimitiveBuffers&) = delete;

    void Upload();
    void Destroy();
    // Binds the primitive's vertex array; the caller then draws `IndexCount` unsigned shorts.
    void Bind(PrimitiveKind kind) const;
    int IndexCount(PrimitiveKind kind) const { return _meshes[static_cast<std::size_t>(kind)].indexCount; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    std::array<Mesh, PrimitiveKindCount> _meshes{};
};

}  // namespace Engine
