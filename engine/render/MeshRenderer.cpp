/*
 * Enters a renderer in the shared InstanceList on construction, which hands back its creation
 * index, and takes it out on destruction. The mesh is kept as a name and parsed anew on each
 * primitive() call, so a changed name takes effect at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/InstanceList.h"

namespace Engine {

MeshRenderer::MeshRenderer() : _creationIndex(InstanceList<MeshRenderer>::Add(this)) {}

MeshRenderer::~MeshRenderer() { InstanceList<MeshRenderer>::Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::All() { return InstanceList<MeshRenderer>::All(); }

void MeshRenderer::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("MeshRenderer.SetLayer: the layer must be 0-31");
        return;
    }
    _layer = layer;
}

std::optional<PrimitiveKind> MeshRenderer::primitive() const {
    std::optional<PrimitiveKind> kind = ParsePrimitive(_mesh);
    // No mesh at all draws nothing, quietly; a name that is no primitive is an authoring error.
    if (!kind && !_mesh.empty() && !_reportedUnknownMesh) {
        // Set from a const method, hence mutable. SetMesh clears it, so another wrong name is
        // logged again.
        _reportedUnknownMesh = true;
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        Debug::LogError("MeshRenderer on " + owner + ": unknown mesh \"" + _mesh + "\"; it draws nothing");
    }
    return kind;
}

}  // namespace Engine
