#pragma once
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::Utilities {

// Persistent service that runs an action after a delay in scaled game time. The game's pause does
// not stop it; a time scale of 0 does.
class UtilitiesMono : public Engine::Component, public Engine::InstanceSlot<UtilitiesMono, General::SingleObjectRule> {
public:
    // Single-object rule, and the object survives scene changes.
    void Initialize();

    // Runs `func` (when present) once `seconds` of scaled time have passed, counted from the next
    // frame, so 0 s runs it in the next frame. When `owner` is given and is destroyed before the
    // wait ends (for example with its scene), the action is dropped instead of touching it.
    // The action is kept inline (or in a recycled block), so the panel animations that time their
    // callbacks here do not allocate once warm.
    void DoSomethingDelayed(Engine::InlineFunction<void()> func, float seconds, const Engine::Object* owner = nullptr);
};

}  // namespace TulverminkRemaster::Utilities
