#pragma once
#include "General/IPoolObject.h"
#include "engine/core/Component.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// The merged meshes of everything a section marks as combined, as one pooled object per section
// asset. It has no behaviour of its own: it is taken from its pool, placed at the section's origin
// and given back.
class OptimizedEnvironmentSectionVisuals : public Engine::Component,
                                           public General::IPoolObject<OptimizedEnvironmentSectionVisuals> {
public:
    const Engine::Template* TemplateReference() const override { return _templateReference; }
    void SetTemplateReference(const Engine::Template* templateReference) override {
        _templateReference = templateReference;
    }
    int PoolSize() const override { return _poolSize; }
    int MinReserveSize() const override { return _minReserveSize; }
    void OnObjectSpawn() override {}
    void OnObjectDespawn() override {}

    template <class V>
    void VisitFields(V& v) {
        v("_poolSize", _poolSize);
        v("_minReserveSize", _minReserveSize);
    }
    // Once per template: refuses pool sizes past General::MaxPoolSize.
    void OnTemplateLoad(Engine::TemplateLoadContext& context) {
        General::CheckPoolSizes(_poolSize, _minReserveSize, context);
    }

private:
    int _poolSize = 1;
    int _minReserveSize = 1;
    const Engine::Template* _templateReference = nullptr;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
