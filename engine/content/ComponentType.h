#pragma once
#include <memory>
#include <string>

namespace Engine {

class Component;
class ComponentFieldReader;
class GameObject;
class TemplateLinkChecker;
class TemplateLoadContext;
class Transform;

// How templates make one kind of component: by the name under "type" in a template file.
struct ComponentType {
    std::string name;
    const void* typeKey = nullptr;  // one per C++ type, so a name registered twice for it is harmless
    std::unique_ptr<Component> (*makePrototype)() = nullptr;
    Component* (*addTo)(GameObject& object) = nullptr;
    // Reads the authored members into a prototype.
    void (*read)(Component& prototype, ComponentFieldReader& reader) = nullptr;
    // Optional: checks and defaults that need the whole recipe, once per template.
    void (*onLoad)(Component& prototype, TemplateLoadContext& context) = nullptr;
    // Optional: checks the prototype's path references against the recipe.
    void (*checkLinks)(Component& prototype, TemplateLinkChecker& checker) = nullptr;
    // Gives a copy's component the prototype's values, resolving path references under the copy's
    // root; false when a reference found nothing.
    bool (*copy)(const Component& prototype, Component& target, Transform& copyRoot) = nullptr;
};

}  // namespace Engine
