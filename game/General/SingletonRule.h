#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::General {

inline constexpr Engine::FixedText kDuplicateSingletonText{
    "Assigning different object while there is a still singleton object!, It is aborted!"};
inline constexpr const char* kDuplicateSingletonMessage = kDuplicateSingletonText.value;

// The single-object rule of persistent services and scene singletons: a different live instance
// stays, the error is logged and the newcomer's object destroyed at the end of the frame (so the
// caller's remaining set-up still runs); the registered object may register again.
using SingleObjectRule = Engine::InstancePolicy::DestroyNewcomer<kDuplicateSingletonText>;

// The same rule on a `Ref` slot: returns whether `self` is the registered instance. A class on
// `Engine::InstanceSlot<T, SingleObjectRule>` calls RegisterInstance instead.
template <class T>
bool ApplySingletonRule(Engine::Ref<T>& slot, T* self) {
    T* current = slot.Get();
    if (current && current != self) {
        SingleObjectRule::Admit(*current, *self);
        return false;
    }
    slot = Engine::Ref<T>(self);
    return true;
}

}  // namespace TulverminkRemaster::General
