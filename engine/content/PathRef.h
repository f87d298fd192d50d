#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

// A reference between objects of one template: stored as a path from the template's root ("" is
// the root itself, "Visuals/Mesh" a descendant) and resolved again inside every copy, so a copy
// never points into the template or into another copy. T is Transform, GameObject or a component
// type found on the object at the path.
template <class T>
class PathRef {
public:
    PathRef() = default;
    // A reference that points at `path` unless the template says otherwise.
    explicit PathRef(std::string path) : _path(std::move(path)), _hasPath(true) {}

    T* Get() const { return _target.Get(); }
    // Throws when nothing is referenced (or the target is gone), like Ref.
    T* operator->() const { return _target.operator->(); }
    explicit operator bool() const { return _target.IsAlive(); }

    bool HasPath() const { return _hasPath; }
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) {
        _path = std::move(path);
        _hasPath = true;
    }
    void ClearPath() {
        _path.clear();
        _hasPath = false;
    }

    // Points at a live object directly, for objects built in code rather than from a template.
    void Set(T* target) { _target = Ref<T>(target); }

    // The copy's target: `path` resolved under `root`, or none when `prototype` holds no path.
    // False when the path does not lead to a T.
    bool ResolveFrom(const PathRef& prototype, Transform& root) {
        _path = prototype._path;
        _hasPath = prototype._hasPath;
        _target = Ref<T>();
        if (!_hasPath) return true;
        T* found = Lookup(root, _path);
        _target = Ref<T>(found);
        return found != nullptr;
    }

    // What `path` names under `root`: the transform, its object or the object's first T.
    static T* Lookup(Transform& root, std::string_view path) {
        Transform* t = path.empty() ? &root : root.Find(path);
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Transform>) {
            return t;
        } else if constexpr (std::is_same_v<T, GameObject>) {
            return t->gameObject();
        } else {
            return t->gameObject()->template GetComponent<T>();
        }
    }

private:
    std::string _path;
    bool _hasPath = false;
    Ref<T> _target;
};

template <class F>
struct IsPathRef : std::false_type {};
template <class T>
struct IsPathRef<PathRef<T>> : std::true_type {
    using Target = T;
};

}  // namespace Engine
