#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Marks an object as carrying drawable geometry; the renderer on the same object names the mesh.
// Kept as its own component because stripping a baked element removes both.
class MeshFilter final : public Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace Engine
