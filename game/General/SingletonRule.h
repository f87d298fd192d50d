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

}  // namespace TulverminkRemaster::General
