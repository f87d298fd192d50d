#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/TemplateComponent.h"
#include "engine/math/Vector.h"

namespace Engine {

// One object of a template's recipe, with its children in order.
struct TemplateNode {
    std::string name;
    int layer = 0;
    Vector3 position;
    Vector3 rotation;  // Euler degrees
    Vector3 scale = Vector3::one();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;

    const TemplateNode* FindChild(std::string_view childName) const;
    // "" is this node; "a/b" walks down by name, the way Transform::Find walks a live object, so a
    // path resolves to the same object in the recipe and in every copy.
    const TemplateNode* Find(std::string_view path) const;
};

}  // namespace Engine
