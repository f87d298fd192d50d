#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale relative to the parent, with world-space views. World values
// are composed through the parent chain on demand.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; Touch(); }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q.normalized(); Touch(); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; Touch(); }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Product of the scales up the chain (exact when no parent is both rotated and scaled unevenly).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    // Rotates by Euler angles about the object's own axes (Self) or the world axes.
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Translate(Vector3 delta, Space space = Space::Self);

    Transform* parent() const { return _parent; }
    // Moves this object under `parent` (null: to the root of its scene). With worldPositionStays
    // the world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;

    int childCount() const { return static_cast<int>(_children.size()); }
    // Room for `count` children, for a parent that objects move in and out of during a run.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    // Direct child by name; a path "a/b" walks down.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* other) const;

    // Grows whenever this transform's local values change.
    std::uint64_t changeCount() const { return _changeCount; }

    // Engine modules that cache world poses (physics) switch this on; from then on every transform
    // whose local values change is listed once until the list is cleared. Off also empties the list.
    static void SetChangeTracking(bool on);
    static bool changeTracking() { return _trackChanges; }
    // The transforms changed since the list was last cleared; one destroyed since reads as empty.
    static const std::vector<Ref<Transform>>& changedTransforms();
    // Starts a new list (keeping its storage, so a warm frame does not allocate).
    static void ClearChangedTransforms();

private:
    friend class GameObject;
    friend class ObjectLifetime;
    Transform() = default;
    void Touch() {
        ++_changeCount;
        if (_trackChanges && _listedEpoch != _changeEpoch) ListChange();
    }
    void ListChange();
    void DetachFromParent();

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _changeCount = 0;
    std::uint64_t _listedEpoch = 0;  // the list this transform is on, so each change list holds it once

    static inline bool _trackChanges = false;
    static inline std::uint64_t _changeEpoch = 1;
};

}  // namespace Engine
