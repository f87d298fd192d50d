/*
 * Keeps one process-wide list of component types and answers lookups by name. Each entry is a
 * record of plain function pointers that make a prototype, add the component to an object, read
 * authored values and copy them over. The colliders and Animator fill those pointers by hand,
 * because their values are reached through setters, while the mesh components go through the
 * Register template. Both RegisterType and Find fill in the built-ins first, so the list is
 * complete whichever is called first.
 */
#include "engine/content/ComponentFactory.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

namespace {

std::vector<std::unique_ptr<ComponentType>>& Types() {
    // Never freed: loaded templates point at these entries until the process ends.
    static auto* types = new std::vector<std::unique_ptr<ComponentType>>();
    return *types;
}

// Compares names one by one and returns at the first match, so the earlier entry stays whether or
// not the type keys agree. A second "BoxCollider" with the same key is dropped silently; one with
// another key is dropped with an error.
void Add(ComponentType type) {
    for (const auto& t : Types()) {
        if (t->name != type.name) continue;
        if (t->typeKey != type.typeKey)
            Debug::LogError("ComponentFactory: the component type name \"" + type.name +
                            "\" is already registered for another type");
        return;
    }
    // Each entry has its own heap allocation, so when the vector grows only the owning pointers
    // move and addresses handed out by Find stay valid.
    Types().push_back(std::make_unique<ComponentType>(std::move(type)));
}

ComponentType BoxColliderType() {
    ComponentType type;
    type.name = "BoxCollider";
    type.typeKey = ContentDetail::TypeKey<BoxCollider>();
    type.makePrototype = []() -> std::unique_ptr<Component> { return std::make_unique<BoxCollider>(); };
    type.addTo = [](GameObject& object) -> Component* { return object.AddComponent<BoxCollider>(); };
    // The locals start from the prototype's current values because the reader leaves a variable
    // alone when its member is missing. A file that gives only "size" therefore writes the
    // constructed center and trigger back unchanged.
    type.read = [](Component& prototype, ComponentFieldReader& reader) {
        auto& box = static_cast<BoxCollider&>(prototype);
        Vector3 center = box.center();
        Vector3 size = box.size();
        bool trigger = box.isTrigger();
        reader("center", center);
        reader("size", size);
        reader("isTrigger", trigger);
        box.SetCenter(center);
        box.SetSize(size);
        box.SetIsTrigger(trigger);
    };
    // The casts are unchecked: both components must come from this same entry's makePrototype and
    // addTo. There are no path references to resolve, so the copy root is unused and the result is
    // true.
    type.copy = [](const Component& prototype, Component& target, Transform&) {
        const auto& from = static_cast<const BoxCollider&>(prototype);
        auto& to = static_cast<BoxCollider&>(target);
        to.SetCenter(from.center());
        to.SetSize(from.size());
        to.SetIsTrigger(from.isTrigger());
        return true;
    };
    return type;
}

ComponentType SphereColliderType() {
    ComponentType type;
    type.name = "SphereCollider";
    type.typeKey = ContentDetail::TypeKey<SphereCollider>();
    type.makePrototype = []() -> std::unique_ptr<Component> { return std::make_unique<SphereCollider>(); };
    type.addTo = [](GameObject& object) -> Component* { return object.AddComponent<SphereCollider>(); };
    type.read = [](Component& prototype, ComponentFieldReader& reader) {
        auto& sphere = static_cast<SphereCollider&>(prototype);
        Vector3 center = sphere.center();
        float radius = sphere.radius();
        bool trigger = sphere.isTrigger();
        reader("center", center);
        reader("radius", radius);
        reader("isTrigger", trigger);
        sphere.SetCenter(center);
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
    };
    type.copy = [](const Component& prototype, Component& target, Transform&) {
        const auto& from = static_cast<const SphereCollider&>(prototype);
        auto& to = static_cast<SphereCollider&>(target);
        to.SetCenter(from.center());
        to.SetRadius(from.radius());
        to.SetIsTrigger(from.isTrigger());
        return true;
    };
    return type;
}

// "definition" names the definition file under assets/; copies share the prototype's definition.
ComponentType AnimatorType() {
    ComponentType type;
    type.name = "Animator";
    type.typeKey = ContentDetail::TypeKey<Animator>();
    type.makePrototype = []() -> std::unique_ptr<Component> { return std::make_unique<Animator>(); };
    type.addTo = [](GameObject& object) -> Component* { return object.AddComponent<Animator>(); };
    // An absent member leaves the path empty, so a missing definition and an empty string end in
    // the same error.
    type.read = [](Component& prototype, ComponentFieldReader& reader) {
        std::string path;
        reader("definition", path);
        // A member of the wrong kind has already been reported by the reader; stopping here avoids
        // a second, misleading error about an empty path.
        if (reader.HasErrors()) return;
        if (path.empty()) return reader.AddError("member definition must name an animator definition under assets/");
        auto definition = AnimatorDefinition::Load(path);
        if (!definition) return reader.AddError("member definition: cannot load the animator definition " + path);
        static_cast<Animator&>(prototype).SetDefinition(std::move(definition));
    };
    type.copy = [](const Component& prototype, Component& target, Transform&) {
        static_cast<Animator&>(target).SetDefinition(static_cast<const Animator&>(prototype).sharedDefinition());
        return true;
    };
    return type;
}

// The engine's own types go in first, so a game type can never take their names.
void EnsureBuiltIns() {
    static bool done = false;
    if (done) return;
    // Set before the additions because Register ends in RegisterType, which calls this function
    // again. The nested call must find the flag set and return, or the two would recurse without
    // end.
    done = true;
    Add(BoxColliderType());
    Add(SphereColliderType());
    Add(AnimatorType());
    ComponentFactory::Register<MeshRenderer>("MeshRenderer");
    ComponentFactory::Register<MeshFilter>("MeshFilter");
}

}  // namespace

void ComponentFactory::RegisterType(ComponentType type) {
    EnsureBuiltIns();
    Add(std::move(type));
}

// The match is exact and case-sensitive, and the returned pointer may be kept for the life of the
// process.
const ComponentType* ComponentFactory::Find(std::string_view name) {
    EnsureBuiltIns();
    for (const auto& t : Types())
        if (t->name == name) return t.get();
    return nullptr;
}

}  // namespace Engine
