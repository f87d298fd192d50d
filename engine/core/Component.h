#pragma once
#include <cstdint>
#include <exception>
#include <string>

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
    std::uint32_t _updateIndex = 0;
};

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
