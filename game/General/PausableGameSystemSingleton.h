#pragma once
#include <string>

#include "General/PausableGameSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::General {

// A pausable run system with one registered instance per type. T names itself through
// `T::FullTypeName`, the dotted namespace path used in the duplicate warning.
//
// Registration happens only through Initialize, called by the gameplay initializer in its fixed
// order. A registered instance that was destroyed with its scene counts as none, so the next run's
// object registers without a warning.
template <class T>
class PausableGameSystemSingleton : public PausableGameSystem {
public:
    static T* Instance() { return _instance.Get(); }

    // A second registration (also by the same object) only warns and keeps the first; overrides
    // call this first and then do their own set-up regardless.
    virtual void Initialize() {
        if (_instance.IsAlive()) {
            Engine::Debug::LogWarning(std::string("There was instances of ") + T::FullTypeName + " in the scene!");
            return;
        }
        _instance = Engine::Ref<T>(static_cast<T*>(this));
    }

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace TulverminkRemaster::General
