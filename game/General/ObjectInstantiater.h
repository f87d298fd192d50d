#pragma once
#include "General/DataAssetSingleton.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::General {

// Makes and destroys whole copies of element templates. A settings asset without members
// (assets/settings/ObjectInstantiater.json), registered like the others.
class ObjectInstantiater : public DataAssetSingleton<ObjectInstantiater> {
public:
    static constexpr const char* TypeName = "ObjectInstantiater";

    // A new copy of the template's whole object in the active scene, answered as its T; null, with
    // the error logged, when the template's root has no T.
    template <class T>
    T* InstantiateObject(const Engine::Template& tmpl) const {
        return Engine::Instantiate<T>(tmpl);
    }

    // Destroys the element's whole object at the end of the frame; nothing for an element that is gone.
    template <class T>
    void DestroyObject(const Engine::Ref<T>& element) const {
        if (T* e = element.Get()) Engine::Destroy(e->gameObject());
    }

    template <class V>
    void VisitMembers(V&) {}
};

}  // namespace TulverminkRemaster::General
