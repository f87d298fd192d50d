#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentFieldReader.h"
#include "engine/content/ComponentType.h"
#include "engine/content/FieldCopy.h"
#include "engine/content/TemplateLinkChecker.h"
#include "engine/content/TemplateLoadContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {

// The component types template files may name. The engine's own (BoxCollider, SphereCollider,
// Animator, MeshRenderer, MeshFilter) are always there; the game registers its types before it loads
// templates. Registrations are kept for the whole process.
class ComponentFactory {
public:
    // A component type that lists its authored members once, with their names as stored:
    //
    //     template <class V> void VisitFields(V& v) { v("_poolSize", _poolSize); v("_visuals", _visuals); }
    //
    // VisitFields must visit the same members in the same order every time: copies are made by
    // walking the prototype's members and the copy's members side by side. A public
    // `void OnTemplateLoad(TemplateLoadContext&)` is run once per template when T has one.
    template <class T>
    static void Register(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.typeKey = ContentDetail::TypeKey<T>();
        type.makePrototype = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        type.addTo = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        type.read = [](Component& prototype, ComponentFieldReader& reader) { static_cast<T&>(prototype).VisitFields(reader); };
        if constexpr (requires(T& t, TemplateLoadContext& context) { t.OnTemplateLoad(context); })
            type.onLoad = [](Component& prototype, TemplateLoadContext& context) {
                static_cast<T&>(prototype).OnTemplateLoad(context);
            };
        type.checkLinks = [](Component& prototype, TemplateLinkChecker& checker) {
            static_cast<T&>(prototype).VisitFields(checker);
        };
        type.copy = [](const Component& prototype, Component& target, Transform& copyRoot) -> bool {
            std::vector<ContentDetail::FieldSlot> slots;
            slots.reserve(16);
            ContentDetail::FieldCollector collector{slots};
            // The collector only takes addresses; VisitFields is simply not declared const.
            const_cast<T&>(static_cast<const T&>(prototype)).VisitFields(collector);
            ContentDetail::FieldApplier applier{slots, copyRoot};
            static_cast<T&>(target).VisitFields(applier);
            return applier.ok && applier.next == slots.size();
        };
        RegisterType(std::move(type));
    }

    // A type whose members sit behind setters (the engine's colliders). A name already taken by
    // another type is an error and keeps the first registration.
    static void RegisterType(ComponentType type);

    // Null for a name nobody registered.
    static const ComponentType* Find(std::string_view name);
    static bool IsRegistered(std::string_view name) { return Find(name) != nullptr; }
};

}  // namespace Engine
