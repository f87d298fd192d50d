#pragma once
#include <string>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

class Scene;

// A live copy of `tmpl` at the root of `scene` (the active scene when null): the same objects,
// layers, transforms, components and authored values, with every path reference resolved inside
// the copy. The copy is built inactive and switched on at the end, so Awake and OnEnable see the
// authored values. Returns the copy's root.
GameObject* Instantiate(const Template& tmpl, Scene* scene = nullptr);
// The same, placed as a child of `parent` in its scene, keeping the authored local position,
// rotation and scale (null: at the root of the active scene).
GameObject* Instantiate(const Template& tmpl, Transform* parent);

// The same, answering the T on the copy's root. Null, with an error naming the file, when the
// template's root has no T; no copy is made then.
template <class T>
T* Instantiate(const Template& tmpl, Scene* scene = nullptr) {
    if (!tmpl.Prototype<T>()) {
        Debug::LogError(tmpl.Path() + ": the template's root has no component of the requested type");
        return nullptr;
    }
    GameObject* root = Instantiate(tmpl, scene);
    return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace Engine
