#pragma once
#include <string>

#include "engine/content/PathRef.h"
#include "engine/content/TemplateLoadContext.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::General {

// Sits on an element's collider objects and points at the element, so contact handling finds the
// element from the collider it touched. The pointer is a path inside the template; without one in
// the file it is the template's root.
template <class T>
class ComponentPointer : public Engine::Component {
public:
    T* Pointer() const { return _pointer.Get(); }

    template <class V>
    void VisitFields(V& v) {
        v("_pointer", _pointer);
    }

    // Once per template: a pointer the file set to null finds nothing in any copy.
    virtual void OnTemplateLoad(Engine::TemplateLoadContext& context) {
        if (!_pointer.HasPath()) Engine::Debug::LogWarning("Pointer is null in " + context.Node().name);
    }

protected:
    Engine::PathRef<T> _pointer{""};
};

}  // namespace TulverminkRemaster::General
