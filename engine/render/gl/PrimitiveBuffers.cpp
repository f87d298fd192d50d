/*
 * Builds the mesh of each primitive kind on the CPU and copies it into static GL buffers, one
 * vertex array per kind, so that drawing needs a single bind. Upload has to run before Bind
 * selects anything drawable. The kind's integer value is the index into the mesh array throughout.
 */
#include "engine/render/gl/PrimitiveBuffers.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/PrimitiveMesh.h"

namespace Engine {

PrimitiveBuffers::~PrimitiveBuffers() { Destroy(); }

void PrimitiveBuffers::Upload() {
    // Frees an earlier upload first, so calling Upload twice leaks no GL objects.
    Destroy();
    for (int k = 0; k < PrimitiveKindCount; ++k) {
        const PrimitiveMesh data = PrimitiveMesh::Build(static_cast<PrimitiveKind>(k));
        Mesh& m = _meshes[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        // The vertex array must be bound first: it records the element buffer binding and, through
        // glVertexAttribPointer, the vertex buffer each attribute reads.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        m.indexCount = static_cast<int>(data.indices.size());
    }
    glBindVertexArray(0);
}

void PrimitiveBuffers::Destroy() {
    for (Mesh& m : _meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
        // Zeroed names make a second Destroy do nothing.
        m = Mesh{};
    }
}

void PrimitiveBuffers::Bind(PrimitiveKind kind) const { glBindVertexArray(_meshes[static_cast<std::size_t>(kind)].vao); }

}  // namespace Engine
