#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::General {

inline constexpr const char* kDuplicateSingletonMessage =
    "Assigning different object while there is a still singleton object!, It is aborted!";

// The single-object rule of persistent services and scene singletons: register `self` when no live
// instance is registered (or when it is the registered one); otherwise log the error and destroy
// the newcomer's object. Destruction waits for the end of the frame, so the caller's remaining
// set-up still runs. Returns whether `self` is the registered instance.
template <class T>
bool ApplySingletonRule(Engine::Ref<T>& slot, T* self) {
    T* current = slot.Get();
    if (current && current != self) {
        Engine::Debug::LogError(kDuplicateSingletonMessage);
        Engine::Destroy(self->gameObject());
        return false;
    }
    slot = Engine::Ref<T>(self);
    return true;
}

}  // namespace TulverminkRemaster::General
