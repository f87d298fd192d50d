#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/CaughtExceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct ControllerColliderHit;

// A behaviour attached to a game object. The engine calls the lifecycle hooks below; every call
// is guarded, so an exception ends only that call (it is logged at error level) and the frame
// goes on.
//
// Order: Awake then OnEnable when added to an active object (or when the object first becomes
// active); Start once, in the next frame's Start phase, before the first Update; Update and
// LateUpdate every frame while the object is active and the component enabled; OnDisable when it
// stops being active and enabled; OnDestroy at the end of the frame in which it was destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    bool HasStarted() const { return _started; }
    bool HasAwoken() const { return _awoken; }

    // The id of the component's own type (the T it was added as), 0 for one made another way.
    std::uint32_t TypeId() const { return _typeId; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class ObjectLifetime;
    friend class Application;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable delivered and OnDisable not yet
    // Whether the type has an Update or LateUpdate of its own; only those are listed for the phase.
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
    std::uint32_t _typeId = 0;
    std::uint32_t _updateIndex = 0;
    std::uint32_t _updateSlot = 0;  // place in the Update list, when listed
    std::uint32_t _lateSlot = 0;    // place in the LateUpdate list, when listed
};

namespace Detail {
// A process-wide small number per component type, handed out on first use.
std::uint32_t NextComponentTypeId();
template <class T>
std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NextComponentTypeId();
    return id;
}

// `&T::Update` names Component's own member exactly when no class from Component down to T
// declares one (pointers to virtual members cannot be compared to tell). A declaration the caller
// cannot see counts as one of its own.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}

// `c` as a T, with the result of dynamic_cast<T*>(c) (null when it is not one). The component's
// own type is a compare; any other answer is worked out once per (type, T) and kept as the
// pointer adjustment, which is fixed for a given most-derived type.
template <class T>
T* CastComponent(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        if (c->TypeId() == ComponentTypeId<T>()) return static_cast<T*>(c);
    const std::uint32_t type = c->TypeId();
    if (type == 0) return dynamic_cast<T*>(c);
    static std::vector<std::ptrdiff_t> adjustments;  // by type id; kUnknown until asked
    constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MAX;
    if (type >= adjustments.size()) adjustments.resize(std::max<std::size_t>(type + 1, 2 * adjustments.size() + 64), kUnknown);
    std::ptrdiff_t& adjustment = adjustments[type];
    if (adjustment == kUnknown) {
        T* t = dynamic_cast<T*>(c);
        adjustment = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNone;
    }
    if (adjustment == kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + adjustment);
}
template <class T>
const T* CastComponent(const Component* c) {
    return CastComponent<T>(const_cast<Component*>(c));
}
}  // namespace Detail

// Runs one engine callback, turning an exception into an error line so that it ends only that
// callback.
template <class F>
void InvokeGuarded(F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        CaughtExceptions::Report(std::current_exception());
    } catch (...) {
        Debug::LogError("Unknown exception in an engine callback");
        CaughtExceptions::Report(std::current_exception());
    }
}

}  // namespace Engine
