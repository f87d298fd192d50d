#pragma once
#include <string>

#include "General/PausableGameSystem.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::General {

// The run systems' rule: a second registration (also by the same object) only warns, naming the
// type, and keeps the first.
struct RunSystemInstanceRule {
    static constexpr bool kSameObjectIsSecond = true;
    template <class T>
    static bool Admit(T&, T&) {
        Engine::Debug::LogWarning(std::string("There was instances of ") + T::FullTypeName + " in the scene!");
        return false;
    }
};

// A pausable run system with one registered instance per type. T names itself through
// `T::FullTypeName`, the dotted namespace path used in the duplicate warning.
//
// Registration happens only through Initialize, called by the gameplay initializer in its fixed
// order. A registered instance that was destroyed with its scene counts as none, so the next run's
// object registers without a warning.
template <class T>
class PausableGameSystemSingleton : public PausableGameSystem, public Engine::InstanceSlot<T, RunSystemInstanceRule> {
public:
    // A second registration only warns and keeps the first; overrides call this first and then do
    // their own set-up regardless.
    virtual void Initialize() { this->RegisterInstance(static_cast<T*>(this)); }
};

}  // namespace TulverminkRemaster::General
