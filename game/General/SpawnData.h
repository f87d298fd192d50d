#pragma once
#include "engine/content/Template.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::General {

// One element of a section as authored: which template, an identifier and where it stands
// relative to the section's origin. T is the element type the template must hold; derived records
// add their own members.
template <class T>
struct SpawnData {
    using ElementType = T;

    const Engine::Template* TemplateReference = nullptr;
    int ID = 0;
    Engine::Vector3 LocalPosition;
};

}  // namespace TulverminkRemaster::General
