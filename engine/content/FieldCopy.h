#pragma once
#include <cstddef>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/PathRef.h"

namespace Engine {

class Transform;

// How ComponentFactory copies a prototype's members into a copy's component: one VisitFields pass
// notes where each member of the prototype is, a second assigns them to the copy's members in the
// same order, resolving path references under the copy's root.
namespace ContentDetail {
struct FieldSlot {
    const void* field;
    const std::type_info* type;
};

// Notes where each member of a prototype is, in visiting order.
struct FieldCollector {
    std::vector<FieldSlot>& slots;
    template <class F>
    void operator()(std::string_view, F& field) {
        slots.push_back({&field, &typeid(F)});
    }
};

// Assigns the noted members to the same members of a copy's component.
struct FieldApplier {
    const std::vector<FieldSlot>& slots;
    Transform& root;
    std::size_t next = 0;
    bool ok = true;
    template <class F>
    void operator()(std::string_view, F& field) {
        if (next >= slots.size() || *slots[next].type != typeid(F)) {
            ok = false;
            return;
        }
        const F& source = *static_cast<const F*>(slots[next++].field);
        if constexpr (IsPathRef<F>::value) {
            if (!field.ResolveFrom(source, root)) ok = false;
        } else {
            field = source;
        }
    }
};

template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}
}  // namespace ContentDetail

}  // namespace Engine
