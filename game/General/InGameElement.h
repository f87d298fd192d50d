#pragma once
#include <memory>
#include <string>
#include <vector>

#include "General/IPoolObject.h"
#include "General/ITemplateID.h"
#include "General/MeshRendererAndFilterData.h"
#include "engine/content/PathRef.h"
#include "engine/content/TemplateLoadContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace TulverminkRemaster::General {

// Base of every pooled element on the track (obstacles, coins, scenery, roads). TManager is the
// object manager that holds a copy while it is out of its pool, T the element type itself.
//
// The element moves as a whole through its move centre and is turned and scaled through its
// visuals. Both are references inside the template, resolved in each copy; by default they are the
// element's own object and its child named "Visuals". An element without visuals ignores the
// calls that would touch them.
template <class TManager, class T>
class InGameElement : public Engine::Component, public ITemplateID, public IPoolObject<T> {
public:
    // The manager holding this copy, set by the spawn-data spawners. It never keeps the manager
    // alive: once the section that owned it is gone it reads empty, and a caller then does nothing.
    std::weak_ptr<TManager> OwnerManager;
    // The template's identifier as authored; nothing in the run reads it.
    std::string TemplateIDSerialized;

    const std::string& TemplateID() const override { return TemplateIDSerialized; }
    const Engine::Template* TemplateReference() const override { return _templateReference; }
    void SetTemplateReference(const Engine::Template* templateReference) override { _templateReference = templateReference; }
    int PoolSize() const override { return _poolSize; }
    int MinReserveSize() const override { return _minReserveSize; }
    void OnObjectSpawn() override {}
    void OnObjectDespawn() override {}

    Engine::Transform* MoveCenter() const { return _moveCenter.Get(); }
    Engine::Transform* Visuals() const { return _visuals.Get(); }
    bool VisualsDestroyed() const { return _visualsDestroyed; }

    // World position of the move centre.
    void MoveObjectToPos(Engine::Vector3 pos) {
        if (Engine::Transform* center = _moveCenter.Get()) center->SetPosition(pos);
    }
    // World Euler angles of the visuals.
    void SetRotation(Engine::Vector3 euler) {
        if (Engine::Transform* visuals = _visuals.Get()) visuals->SetEulerAngles(euler);
    }
    // Local scale of the visuals.
    void SetScale(Engine::Vector3 scale) {
        if (Engine::Transform* visuals = _visuals.Get()) visuals->SetLocalScale(scale);
    }

    // For an element whose meshes the section's baked visuals draw instead: removes the renderer
    // and the filter of each direct child of the visuals at the end of the frame. Permanent for this
    // copy, also after it goes back to its pool; a second call does nothing.
    void DestroyVisuals() {
        if (_visualsDestroyed) return;
        Engine::Transform* visuals = _visuals.Get();
        if (!visuals) return;
        for (int i = 0; i < visuals->childCount(); ++i) {
            Engine::GameObject* child = visuals->GetChild(i)->gameObject();
            if (auto* renderer = child->GetComponent<Engine::MeshRenderer>()) Engine::Destroy(renderer);
            if (auto* filter = child->GetComponent<Engine::MeshFilter>()) Engine::Destroy(filter);
        }
        _visualsDestroyed = true;
    }

    // Every mesh filter on an active object at or below the visuals, with the renderer beside it.
    std::vector<MeshRendererAndFilterData> MeshFilterRendererData() const {
        std::vector<MeshRendererAndFilterData> data;
        Engine::Transform* visuals = _visuals.Get();
        if (!visuals) return data;
        for (Engine::MeshFilter* filter : visuals->gameObject()->GetComponentsInChildren<Engine::MeshFilter>())
            data.push_back({filter->gameObject()->GetComponent<Engine::MeshRenderer>(), filter});
        return data;
    }
    void CloseMeshRenderers() {
        for (const MeshRendererAndFilterData& d : MeshFilterRendererData())
            if (d.MeshRenderer) d.MeshRenderer->SetEnabled(false);
    }

    // Authored members, as element templates store them.
    template <class V>
    void VisitFields(V& v) {
        v("_poolSize", _poolSize);
        v("_minReserveSize", _minReserveSize);
        v("_moveCenter", _moveCenter);
        v("_autoSetMoveCenter", _autoSetMoveCenter);
        v("_visuals", _visuals);
        v("_autoSetVisuals", _autoSetVisuals);
        v("TemplateIDSerialized", TemplateIDSerialized);
    }

    // Once per template: refuses pool sizes past MaxPoolSize, fills in the automatic references and
    // warns about a misplaced move centre or visuals, which would offset every copy from where its
    // manager puts it.
    void OnTemplateLoad(Engine::TemplateLoadContext& context) {
        CheckPoolSizes(_poolSize, _minReserveSize, context);
        const std::string& name = context.Node().name;
        if (_autoSetMoveCenter) _moveCenter.SetPath(context.NodePath());
        if (_moveCenter.HasPath()) {
            const Engine::TemplateNode* center = context.Find(_moveCenter.Path());
            if (center && !AtOrigin(center->position))
                Engine::Debug::LogWarning("Move center is not at zero position in " + name);
        }
        const Engine::TemplateNode* visuals = context.Node().FindChild("Visuals");
        if (!visuals) {
            Engine::Debug::LogWarning("Visuals is null in " + name);
            return;
        }
        if (!AtOrigin(visuals->position)) Engine::Debug::LogWarning("Visuals is not at zero position in " + name);
        if (_autoSetVisuals) _visuals.SetPath(context.ChildPath("Visuals"));
    }

protected:
    static bool AtOrigin(Engine::Vector3 p) { return p.sqrMagnitude() < 1e-10f; }

    int _poolSize = 1;
    int _minReserveSize = 1;
    Engine::PathRef<Engine::Transform> _moveCenter;
    bool _autoSetMoveCenter = true;
    Engine::PathRef<Engine::Transform> _visuals;
    bool _autoSetVisuals = true;
    const Engine::Template* _templateReference = nullptr;
    bool _visualsDestroyed = false;
};

}  // namespace TulverminkRemaster::General
