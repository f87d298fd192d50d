#pragma once
#include "engine/content/PathRef.h"
#include "engine/core/Component.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Names one mesh of a template for the level-design tools that bake a section's visuals: the
// renderer and the filter that draw it. Nothing in a run reads it.
class MeshRendererAndFilter : public Engine::Component {
public:
    Engine::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }
    Engine::MeshFilter* MeshFilter() const { return _meshFilter.Get(); }

    template <class V>
    void VisitFields(V& v) {
        v("_meshRenderer", _meshRenderer);
        v("_meshFilter", _meshFilter);
    }

private:
    Engine::PathRef<Engine::MeshRenderer> _meshRenderer;
    Engine::PathRef<Engine::MeshFilter> _meshFilter;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
