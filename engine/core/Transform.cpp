/*
 * Composes world poses from local values by recursing up the parent chain, with nothing cached, so
 * moving a parent needs no update of its children. World setters convert back into the parent's
 * space and store local values only. Each such change goes through Touch, which feeds one change
 * list shared by all transforms. Parent pointers and child lists are edited together here, and
 * reparenting also moves the subtree between scenes.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
// Never destroyed, so it stays usable during static destruction.
std::vector<Ref<Transform>>& ChangedTransforms() {
    static auto* list = new std::vector<Ref<Transform>>();
    return *list;
}
}  // namespace

// Reached from Touch only when this transform's stamp differs from the current epoch; stamping it
// here keeps later changes off the list. Descendants are not listed, though their world poses move
// too.
void Transform::ListChange() {
    _listedEpoch = _changeEpoch;
    ChangedTransforms().emplace_back(this);
}

void Transform::SetChangeTracking(bool on) {
    _trackChanges = on;
    ChangedTransforms().clear();
    // A new epoch makes every old stamp stale at once, without visiting the transforms.
    ++_changeEpoch;
}

const std::vector<Ref<Transform>>& Transform::changedTransforms() { return ChangedTransforms(); }

void Transform::ClearChangedTransforms() {
    ChangedTransforms().clear();
    ++_changeEpoch;
}

// Scale, then rotation, then translation; the inverse below must undo them in reverse, starting
// from the outermost parent.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(_localRotation) * (p - _localPosition);
    // An axis scaled to zero cannot be inverted, so it maps to 0 instead of dividing by zero.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return {p.x * inv(_localScale.x), p.y * inv(_localScale.y), p.z * inv(_localScale.z)};
}

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quaternion world) {
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * world : world).normalized();
    Touch();
}

Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Translate(Vector3 delta, Space space) {
    // TransformDirection only rotates, so scale does not stretch a Self delta.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& c = _parent->_children;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts the transform itself, so this also refuses parenting to itself; a cycle
    // would make the parent walks endless.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Transform.SetParent: cannot parent an object under its own child");
        return;
    }
    // Read before detaching, while the old parent chain still defines them.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    DetachFromParent();
    GameObject* go = gameObject();
    if (parent) {
        _parent = parent;
        // A first child gets room for a few siblings, so that objects moved between a handful of
        // parents (panels, pooled pieces) do not grow the list in a later frame.
        if (parent->_children.capacity() == 0) parent->_children.reserve(8);
        parent->_children.push_back(this);
        if (parent->gameObject()->scene() != go->scene()) Scene::MoveTree(go, parent->gameObject()->scene());
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        // With a world scale of 6 under a parent scale of 2, the local scale becomes 3.
        _localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    Touch();
    go->RefreshActive();
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : _children) {
        if (c->gameObject()->name() == head) {
            if (slash == std::string_view::npos) return c;
            // On a miss the loop goes on, so a later sibling with the same name can still match
            // the rest of the path.
            if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return gameObject()->scene() ? gameObject()->scene()->RootIndexOf(gameObject()) : 0;
    auto& c = _parent->_children;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;  // root order follows creation
    auto& c = _parent->_children;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Clamped after the removal: in A, B, C, moving A to 1 gives B, A, C, and any large index
    // means last.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

}  // namespace Engine
