#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

struct ComponentType;

// One component of a template's recipe. The prototype holds the authored values; it is never
// attached to an object, so it gets no lifecycle calls, is in no scene and, for a collider, never
// enters the physics world.
struct TemplateComponent {
    const ComponentType* type = nullptr;
    std::unique_ptr<Component> prototype;
    bool enabled = true;
    // Where the component sits in its file, "children[0].components[1] (BoxCollider)", for messages.
    std::string location;
};

}  // namespace Engine
